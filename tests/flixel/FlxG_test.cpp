/*
 * Exercises the engine's static settings, mostly with a probe game running: the reset to defaults,
 * the limits on frame rates, and what scripts may write. Scripts are imitated by writing through
 * reflection, which applies checks that a plain C++ assignment does not. Warnings are gathered by
 * a listener on the warning log style and compared as text. The settings are shared by the whole
 * process, so several tests put back what they changed.
 */
#include "flixel/FlxG.h"

#include <gtest/gtest.h>

#include "flixel/FlxGScriptRates.h"
#include "flixel/GameProbe.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxVersion.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::log::LogStyle;
using probe::Game;
using probe::ProbeState;
using runtime::Dynamic;

// Collects warning texts for as long as it lives. The listener captures this, so the object must
// stay where it was built, and the destructor must remove the listener before the list goes away.
// The function is kept because remove() needs the same one that was added.
struct Warnings {
  Warnings() {
    fn = LogStyle::WARNING()->onLog.add([this](Dynamic data, Dynamic) {
      // A log entry may come as an array of values, of which the first is the text, or as the bare
      // value.
      texts.push_back(data.asArray() ? data.asArray()->get(0).toString() : data.toString());
    });
  }
  ~Warnings() { LogStyle::WARNING()->onLog.remove(fn); }
  runtime::Ref<runtime::Function> fn;
  std::vector<std::string> texts;
};

TEST(FlxG, ResetRestoresTheLoopSettingsAndTheWorldBounds) {
  Game g(probe::initial<ProbeState>());
  FlxG::timeScale = 3;
  FlxG::maxElapsed = 1;
  FlxG::fixedTimestep = false;
  FlxG::autoPause = false;
  FlxG::worldDivisions = 2;
  FlxG::reset();
  EXPECT_EQ(FlxG::timeScale, 1);
  EXPECT_EQ(FlxG::maxElapsed, 0.1);
  EXPECT_TRUE(FlxG::fixedTimestep && FlxG::autoPause);
  EXPECT_EQ(FlxG::worldDivisions, 6);
  const auto& b = *FlxG::worldBounds;
  // The bounds are the 1280 x 720 game with 10 pixels added on each side: 1280 + 20 = 1300 and 720
  // + 20 = 740.
  EXPECT_EQ(std::vector<double>({b.x, b.y, b.width, b.height}), std::vector<double>({-10, -10, 1300, 740}));
}

TEST(FlxG, ZeroRatesAreRefusedAndTheOldRateKept) {
  Game g(probe::initial<ProbeState>());
  Warnings warnings;
  EXPECT_EQ(FlxG::set_updateFramerate(0), 60);
  EXPECT_EQ(FlxG::set_drawFramerate(0), 60);
  EXPECT_EQ(FlxG::updateFramerate, 60);
  EXPECT_EQ(FlxG::drawFramerate, 60);
  // The step is 1000 divided by the rate, so a zero that got through would leave no usable step
  // length.
  EXPECT_DOUBLE_EQ(g.game->_stepMS, 1000.0 / 60);
  EXPECT_EQ(warnings.texts, (std::vector<std::string>{"FlxG.updateFramerate: a rate of 0 is not allowed; it stays 60.",
                                                      "FlxG.drawFramerate: a rate of 0 is not allowed; it stays 60."}));
}

TEST(FlxG, RatesPastAThousandAreHeldThereAndLowRatesStay) {
  Game g(probe::initial<ProbeState>());
  Warnings warnings;
  EXPECT_EQ(FlxG::set_updateFramerate(1000000000), 1000);
  EXPECT_EQ(FlxG::set_drawFramerate(2147483647), 1000);
  EXPECT_EQ(FlxG::updateFramerate, 1000);
  EXPECT_EQ(FlxG::drawFramerate, 1000);
  EXPECT_DOUBLE_EQ(g.game->_stepMS, 1.0);
  EXPECT_EQ(warnings.texts.size(), 2u);
  // The lowest 32-bit integer, written as a subtraction because its digits alone do not fit an
  // int. It has no positive counterpart, so it has to be limited before its sign is dropped. The
  // setter returns the signed -1000 while the field holds 1000.
  EXPECT_EQ(FlxG::set_drawFramerate(-2147483647 - 1), -1000);
  EXPECT_EQ(FlxG::drawFramerate, 1000);
  warnings.texts.clear();
  // The draw rate drops first. An update rate of 1 under a higher draw rate would bring the
  // warning about slow updates, and the list would not stay empty.
  EXPECT_EQ(FlxG::set_drawFramerate(1), 1) << "a mod may mean a low rate";
  EXPECT_EQ(FlxG::set_updateFramerate(1), 1);
  EXPECT_TRUE(warnings.texts.empty());
}

TEST(FlxG, NegativeRatesActThroughTheirAbsoluteValue) {
  Game g(probe::initial<ProbeState>());
  FlxG::set_drawFramerate(-60);
  EXPECT_EQ(FlxG::drawFramerate, 60);
  // Two frames at 60 less one millisecond: 2000 / 60 - 1 = 32.333.
  EXPECT_NEAR(g.game->_maxAccumulation, 32.333, 0.001);
  FlxG::set_updateFramerate(-120);
  EXPECT_DOUBLE_EQ(g.game->_stepMS, 1000.0 / 120);
  FlxG::set_updateFramerate(60);
}

TEST(FlxG, SlowUpdateRateIsWarnedAboutAndStillApplied) {
  Game g(probe::initial<ProbeState>());
  Warnings warnings;
  // The draw rate is still 60, so 30 updates fall behind it. The value is kept all the same,
  // unlike a rate of 0.
  FlxG::set_updateFramerate(30);
  EXPECT_EQ(FlxG::updateFramerate, 30);
  ASSERT_EQ(warnings.texts.size(), 1u);
  EXPECT_EQ(warnings.texts[0],
            "FlxG.framerate: the game's framerate shouldn't be smaller than the flash framerate, since it can stop "
            "your game from updating.");
  FlxG::set_updateFramerate(60);
}

// What a script writes into the engine's statics, as both script hosts
// write them.
void scriptWrite(const char* cls, const char* name, const Dynamic& value) {
  // Finds the class by its registered name and sets the property by reflection, so a refused value
  // throws a runtime::Error here.
  runtime::Reflect::setProperty(Dynamic(runtime::Registry::findClass(cls)), runtime::Symbol(name), value);
}

Dynamic scriptRead(const char* cls, const char* name) {
  return runtime::Reflect::getProperty(Dynamic(runtime::Registry::findClass(cls)), runtime::Symbol(name));
}

TEST(FlxG, AScriptCannotEmptyAStaticTheFrameNeeds) {
  Game g(probe::initial<ProbeState>());
  g.frame(17);
  struct Static {
    const char* cls;
    const char* name;
    const char* label;
  };
  std::vector<Static> statics;
  for (const char* name : {"VERSION", "scaleMode", "worldBounds", "random", "inputs", "console", "log", "bitmapLog",
                           "watch", "debugger", "signals", "vcr", "plugins", "keys", "mouse", "touches", "gamepads",
                           "bitmap", "cameras", "camera", "assets", "sound"})
    statics.push_back({"flixel.FlxG", name, "FlxG"});
  statics.push_back({"flixel.tweens.FlxTween", "globalManager", "FlxTween"});
  statics.push_back({"flixel.util.FlxTimer", "globalManager", "FlxTimer"});
  for (const Static& s : statics) {
    const Dynamic before = scriptRead(s.cls, s.name);
    // A static that was already null would make the refusal below meaningless, so the test stops
    // here.
    ASSERT_FALSE(before.isNull()) << s.name;
    // Caught by hand, not with EXPECT_THROW, because the message must name the right class and
    // field.
    try {
      scriptWrite(s.cls, s.name, Dynamic());
      ADD_FAILURE() << s.label << "." << s.name << " took null";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("A script cannot set ") + s.label + "." + s.name +
                                           " to null: the engine needs it on every frame");
    }
    // An array is not null but has the wrong class, and must be refused as well. The check after
    // it shows that neither attempt changed the value.
    EXPECT_THROW(scriptWrite(s.cls, s.name, Dynamic(runtime::makeArray())), runtime::Error) << "another class";
    EXPECT_TRUE(scriptRead(s.cls, s.name) == before) << s.name;
  }
  // One of its own class is a script's to put there.
  const runtime::Ref<flixel::math::FlxRandom> random = FlxG::random;
  const auto own = runtime::make<flixel::math::FlxRandom>();
  scriptWrite("flixel.FlxG", "random", Dynamic(own));
  EXPECT_EQ(FlxG::random, own);
  FlxG::random = random;
  const int before = g.steps();
  // 17 ms is just over one step of 16.67 ms, so two frames make two steps, which shows the loop
  // still runs after all the refused writes.
  g.frames(2, 17);
  EXPECT_EQ(g.steps(), before + 2);
  EXPECT_TRUE(g.errors.empty());
}

TEST(FlxG, AScriptsFrameRatesAreHeldToTheGamesRange) {
  Game g(probe::initial<ProbeState>());
  const int32_t least = flixel::FlxGScriptRates::min, most = flixel::FlxGScriptRates::max;
  flixel::FlxGScriptRates::min = 60;
  flixel::FlxGScriptRates::max = 240;
  // Script values are limited with their sign: -1000 lies below 60 and becomes 60, where its
  // absolute value would have become 240. The update rate reaches 144 before the draw rate does,
  // so it is not left behind, and neither write may warn.
  struct Case {
    const char* name;
    int32_t value;
    int32_t rate;
  } cases[] = {
      {"drawFramerate", 1, 60},     {"updateFramerate", -1000, 60}, {"updateFramerate", 100000, 240},
      {"drawFramerate", 0, 60},     {"updateFramerate", 144, 144},  {"drawFramerate", 144, 144},
  };
  for (const Case& c : cases) {
    // A new collector for each case, so index 0 is the warning of this write.
    Warnings warnings;
    scriptWrite("flixel.FlxG", c.name, Dynamic(c.value));
    EXPECT_EQ(scriptRead("flixel.FlxG", c.name).asInt(), c.rate) << c.name << " " << c.value;
    const bool held = c.value != c.rate;
    ASSERT_EQ(warnings.texts.empty(), !held) << c.name << " " << c.value;
    if (held) {
      EXPECT_EQ(warnings.texts[0], "FlxG." + std::string(c.name) + ": a script's rate of " + std::to_string(c.value) +
                                       " is held to " + std::to_string(c.rate) + " (rates go from 60 to 240).");
    }
  }
  EXPECT_EQ(FlxG::set_drawFramerate(30), 30) << "the engine's own code is not held";
  // The limits are statics too and go back before the rates are reset.
  flixel::FlxGScriptRates::min = least;
  flixel::FlxGScriptRates::max = most;
  FlxG::set_drawFramerate(60);
  FlxG::set_updateFramerate(60);
}

TEST(FlxG, OpenUrlAddsASchemeOnlyWhereThereIsNone) {
  // A colon alone does not make a scheme: "a:b" still gets the prefix, while "mailto:" is left
  // alone even without slashes. An empty address becomes the bare prefix.
  struct Case {
    const char* url;
    const char* opened;
  } cases[] = {
      {"example.com", "https://example.com"},
      {"http://example.com", "http://example.com"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"a:b", "https://a:b"},
      {"", "https://"},
  };
  for (const Case& c : cases) EXPECT_EQ(FlxG::urlWithScheme(c.url), c.opened) << c.url;
}

TEST(FlxG, StateAndSwitchWithoutAGame) {
  // No game is created in this test, so both lookups must give null, and the switch must warn
  // instead of reaching for a game.
  EXPECT_EQ(FlxG::game, nullptr);
  EXPECT_EQ(FlxG::get_state(), nullptr);
  Warnings warnings;
  FlxG::switchState(flixel::FlxGame::NextState::of<ProbeState>());
  EXPECT_EQ(warnings.texts, std::vector<std::string>{"FlxG.switchState: there is no game to switch."});
}

TEST(FlxVersion, TextForm) {
  // The hash is cut to seven characters, which also drops the line break at its end. A shorter one
  // is used whole, and an empty one leaves out the @ as well.
  struct Case {
    const char* sha;
    const char* text;
  } cases[] = {
      {"", "Zindle Engine 6.1.2"},
      {"0123456789abcdef0123456789abcdef01234567\n", "Zindle Engine 6.1.2@0123456"},
      {"abc", "Zindle Engine 6.1.2@abc"},
  };
  for (const Case& c : cases) {
    flixel::system::FlxVersion::sha = c.sha;
    EXPECT_EQ(FlxG::VERSION->toString(), c.text);
  }
  // The hash is static, so it is emptied again for whatever runs next.
  flixel::system::FlxVersion::sha.clear();
}

}  // namespace
