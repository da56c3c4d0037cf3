// What a Lua script cannot push past: numbers it hands to integer
// parameters, the song's tempo, and starting scripts from scripts; and the
// old sprite names, which act on the script's own sprite whatever else goes
// by its tag.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Anon.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/objects/Note.h"

namespace {

using runtime::Dynamic;
using tempra::Paths;
using tempra::data::Conductor;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::TempraLua;

// Lua tests that run with a mod folder chosen and the tempo put back afterwards.
class LuaApiBoundsTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    // Script names such as 'scripts/pong' and 'dup' are found under content/mod because of this
    // folder.
    Paths::currentModDirectory = "mod";
    // The tempo is static and several tests change it, so it is saved here and restored in
    // TearDown.
    bpm_ = Conductor::get_bpm();
  }
  void TearDown() override {
    // Hosts that scripts started are in no list of the fixture.
    if (play)
      for (const Dynamic& item : play->funkyScripts->items)
        if (auto* host = item.as<TempraLua>()) host->stop();
    Conductor::set_bpm(bpm_);
    Paths::currentModDirectory.clear();
    LuaGameTest::TearDown();
  }
  // A strip of six 10 x 10 frames "step0000".."step0005".
  void writeStrip() {
    // The frames lie side by side, frame i at x = i * 10, and share the prefix 'step' that the
    // animations ask for.
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"strip.png\">\n";
    for (int i = 0; i < 6; ++i)
      xml += "  <SubTexture name=\"step000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 10) +
             "\" y=\"0\" width=\"10\" height=\"10\"/>\n";
    write("assets/shared/images/strip.xml", xml + "</TextureAtlas>\n");
    writePng("assets/shared/images/strip.png", 60, 10, 0xFFFFFFFF);
  }
  // Counts lines that contain the text, so a line that has it twice still counts once.
  size_t warned(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : warnings) n += line.find(part) != std::string::npos;
    return n;
  }

 private:
  double bpm_ = 0;
};

TEST_F(LuaApiBoundsTest, OldAnimationNamesActOnTheScriptsOwnSpriteNotOnANoteOfTheSameTag) {
  writeStrip();
  auto note = runtime::make<tempra::objects::Note>(0, 0);
  // Puts a note under the same tag as the script's sprite. A lookup by tag alone could pick the
  // note.
  play->modchartObjects->set(Dynamic("note5"), Dynamic(note));
  // Five calls to the old names: prefix and indices on the script's own sprite, one on a tag
  // nobody has, and one on a field of the screen that is not a script sprite.
  run("makeAnimatedLuaSprite('note5', 'strip', 0, 0)\n"
      "luaSpriteAddAnimationByPrefix('note5', 'walk', 'step', 23.9)\n"
      "luaSpriteAddAnimationByIndices('note5', 'skip', 'step', '0,2', 12)\n"
      "luaSpriteAddAnimationByPrefix('ghost', 'walk', 'step')\n"
      "luaSpriteAddAnimationByIndices('boyfriend', 'skip', 'step', '0')",
      true);
  ModchartSprite* own = sprite("note5");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->animation->getByName("walk"), nullptr) << "the script's sprite took it";
  // 23.9 is cut to 23, not rounded to 24.
  EXPECT_EQ(own->animation->getByName("walk")->frameRate, 23);
  EXPECT_EQ(own->animation->get_name().value_or(""), "walk") << "played at once, as addAnimationByPrefix does";
  ASSERT_NE(own->animation->getByName("skip"), nullptr);
  EXPECT_EQ(own->animation->getByName("skip")->frames->items.size(), 2u);
  EXPECT_FALSE(own->animation->getByName("skip")->looped);
  EXPECT_EQ(note->animation->getByName("walk"), nullptr) << "the note under that tag is left alone";
  EXPECT_EQ(note->animation->getByName("skip"), nullptr);
  EXPECT_EQ(play->boyfriend->animation->getByName("skip"), nullptr) << "a screen field is no script sprite";
  // Two prefix calls, on 'note5' and 'ghost': the notice comes even where no sprite is found.
  EXPECT_EQ(tracedContaining("luaSpriteAddAnimationByPrefix is deprecated! Use addAnimationByPrefix instead"), 2u);
  EXPECT_EQ(tracedContaining("luaSpriteAddAnimationByIndices is deprecated! Use addAnimationByIndices instead"), 2u);
  EXPECT_EQ(tracedContaining("doesn't exist"), 0u) << "a missing tag says nothing more";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaApiBoundsTest, NumbersForIntegerParametersAreTruncatedAndHeldInsideTheRange) {
  writeStrip();
  run("makeAnimatedLuaSprite('s', 'strip', 0, 0)");
  // Numbers are cut towards zero (-2.9 gives -2, where rounding down would give -3), NaN becomes
  // 0, and anything too large stops at the end of the 32-bit range. 2^32 + 5 is there to catch
  // wrapping, which would give 5.
  const struct {
    const char* number;
    double frameRate;
  } cases[] = {
      {"23.9", 23},
      {"-2.9", -2},
      {"0/0", 0},
      {"1/0", std::numeric_limits<int32_t>::max()},
      {"-1/0", std::numeric_limits<int32_t>::min()},
      {"1e308", std::numeric_limits<int32_t>::max()},
      {"2^32 + 5", std::numeric_limits<int32_t>::max()},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Every case gets names of its own, so that a case cannot pass on an animation left by an
    // earlier one.
    const std::string n = std::to_string(i++);
    // The same number goes through four functions, one old and three current, which must all
    // convert it alike.
    run("addAnimationByPrefix('s', 'p" + n + "', 'step', " + c.number + ")\n" +
        "addAnimation('s', 'a" + n + "', {0, 1}, " + c.number + ")\n" +
        "addAnimationByIndices('s', 'i" + n + "', 'step', '0', " + c.number + ")\n" +
        "luaSpriteAddAnimationByPrefix('s', 'op" + n + "', 'step', " + c.number + ")");
    for (const char* kind : {"p", "a", "i", "op"}) {
      auto* animation = sprite("s")->animation->getByName(kind + n);
      ASSERT_NE(animation, nullptr) << kind << " " << c.number;
      EXPECT_EQ(animation->frameRate, c.frameRate) << kind << " " << c.number;
    }
  }

  // Grid sizes: 10.9 is a 10-pixel cell; a huge one stays huge.
  run("makeLuaSprite('g', '', 0, 0); loadGraphic('g', 'strip', 10.9, 0/0)");
  ASSERT_TRUE(sprite("g")->frames);
  // A width of 10 cuts the 60-pixel strip into six cells. The NaN height becomes 0 and still gives
  // a single row.
  EXPECT_EQ(sprite("g")->frames->frames.size(), 6u);
  warnings.clear();
  run("loadGraphic('g', 'strip', 1e308, -1/0)");
  // The huge width is held at 2147483647 instead of turning small or negative, so the check
  // against the image size still notices it.
  EXPECT_EQ(warned("frameWidth:2147483647 is larger"), 1u);

  // An integer parameter of the binding: a NaN start frame is the first.
  run("addAnimationByPrefix('s', 'go', 'step', 24); objectPlayAnimation('s', 'go', true, 0/0)");
  EXPECT_EQ(sprite("s")->animation->getByName("go")->get_curFrame(), 0);
  run("objectPlayAnimation('s', 'go', true, 3.7)");
  // 3.7 starts at frame 3: cut, not rounded.
  EXPECT_EQ(sprite("s")->animation->getByName("go")->get_curFrame(), 3);
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaApiBoundsTest, TheTempoTakesOnlyWhatAChartMayHaveAndKeepsItsOwnOtherwise) {
  // At 120 a beat lasts 60 / 120 * 1000 = 500 ms and a step a quarter of that, 125 ms.
  Conductor::set_bpm(120);
  warnings.clear();
  // Covers values that are not finite, those below 1 and one just above 15000.
  for (const char* refused : {"1e308", "1/0", "-1/0", "0/0", "0.5", "0", "-120", "15000.5"}) {
    run(std::string("setPropertyFromClass('tempra.data.Conductor', 'bpm', ") + refused + ")");
    EXPECT_EQ(Conductor::get_bpm(), 120) << refused;
    // The lengths derived from the tempo must stay as they were too: a refusal that changed them
    // would leave them at odds with the bpm.
    EXPECT_EQ(Conductor::crotchet, 500) << refused;
    EXPECT_EQ(Conductor::stepCrotchet, 125) << refused;
  }
  EXPECT_EQ(warned("is ignored: it must be a finite number from 1 to 15000"), 8u) << "one warning a refusal";
  EXPECT_EQ(run("return getPropertyFromClass('tempra.data.Conductor', 'bpm')").asFloat(), 120);

  // Both ends of the range are accepted, and fractions are kept: 97.5 gives a beat of about 615.4
  // ms.
  for (double accepted : {1.0, 15000.0, 97.5}) {
    run("setPropertyFromClass('tempra.data.Conductor', 'bpm', " + Dynamic(accepted).toString() + ")");
    EXPECT_EQ(Conductor::get_bpm(), accepted);
    EXPECT_EQ(Conductor::crotchet, 60 / accepted * 1000);
  }
  // Still the eight from the refusals, so accepted values warn about nothing.
  EXPECT_EQ(warned("is ignored"), 8u);
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaApiBoundsTest, AChartSectionPastTheTempoBoundKeepsTheTempoBeforeIt) {
  // Builds a four-beat section that changes the tempo to the given value.
  auto section = [](double bpm) {
    return Dynamic(runtime::makeAnon({{runtime::Symbol("changeBPM"), Dynamic(true)},
                                      {runtime::Symbol("bpm"), Dynamic(bpm)},
                                      {runtime::Symbol("sectionBeats"), Dynamic(4)}}));
  };
  const Dynamic song(runtime::makeAnon(
      {{runtime::Symbol("bpm"), Dynamic(100)},
       {runtime::Symbol("notes"), Dynamic(runtime::makeArray({section(1e308), section(20000), section(150)}))}}));
  Conductor::mapBPMChanges(song);
  // The first two sections ask for tempos out of range and are left out of the map, each with a
  // warning; only the change to 150 is entered.
  ASSERT_EQ(Conductor::bpmChangeMap->items.size(), 1u);
  EXPECT_EQ(runtime::Reflect::field(Conductor::bpmChangeMap->items[0], runtime::Symbol("bpm")).asFloat(), 150);
  EXPECT_EQ(warned("changes to a tempo that is not a number from 1 to 15000"), 2u);
  // The map is static, so it is emptied again for the tests that follow.
  Conductor::bpmChangeMap = runtime::makeArray();
}

// Whether a script can start itself without end is told in a child of its
// own, which an alarm ends should it never return.
TEST_F(LuaApiBoundsTest, AScriptAddingItselfAsItStartsIsStartedOnce) {
  // In this style the child starts the test program afresh and runs this test up to the statement
  // below, so the files written above it are written there as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // onCreate tries to add the script itself twice, once with the flag that allows duplicates and
  // once without. again does so later, when the script has finished starting.
  const char* breeder =
      "function onCreate() addLuaScript('scripts/breeder', true); addLuaScript('scripts/breeder') end\n"
      "function again() addLuaScript('scripts/breeder', true) end";
  const char* ping = "function onCreate() addLuaScript('scripts/pong', true) end";
  // Ping and pong start each other, so a check that looked just at a script adding itself would
  // miss this loop.
  write("content/mod/scripts/pong.lua", "function onCreate() addLuaScript('scripts/ping', true) end");
  // The child prints its counts to stderr, where the expected text is matched. Starting leaves 1
  // script and again adds a duplicate, making 2. Ping adds itself and pong, making 4, as pong
  // cannot start a ping that is still starting. If the scripts never stop, the alarm kills the
  // child by signal, and the exit code check fails.
  EXPECT_EXIT(
      {
        alarm(20);
        auto host = start("content/mod/scripts/breeder.lua", breeder);
        host->set("luaDebugMode", Dynamic(true));
        const size_t first = play->funkyScripts->items.size();
        const size_t refusedFirst = tracedContaining("is still starting");
        // Once it has started, a duplicate may be added; that one cannot
        // add itself either.
        host->call("again");
        const size_t second = play->funkyScripts->items.size();
        start("content/mod/scripts/ping.lua", ping);
        const size_t third = play->funkyScripts->items.size();
        std::fprintf(stderr, "after start %zu, after again %zu, after ping %zu, refused %zu, loaded %zu\n", first,
                     second, third, refusedFirst,
                     tracedContaining("lua file loaded succesfully:content/mod/scripts/breeder.lua"));
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "after start 1, after again 2, after ping 4, refused 1, loaded 2");
}

TEST_F(LuaApiBoundsTest, ASongStartsAtMostTwoHundredScriptsAndSaysSoOnce) {
  write("content/mod/dup.lua", "v = 1");
  // The true allows duplicates, so one small file is enough to reach the bound.
  auto caller = start("content/mod/caller.lua", "function run(n) for i = 1, n do addLuaScript('dup', true) end end");
  caller->call("run", runtime::makeArray({Dynamic(150)}).get());
  // The caller counts as well: 1 + 150 = 151.
  EXPECT_EQ(play->funkyScripts->items.size(), 151u) << "duplicates below the bound are added";
  EXPECT_EQ(tracedContaining("scripts:"), 0u);
  caller->call("run", runtime::makeArray({Dynamic(100)}).get());
  // 100 more would make 251, but adding stops at 200, after 49 of them.
  EXPECT_EQ(play->funkyScripts->items.size(), 200u);
  // Both lists must stop together: a script entered in one but not the other would leave them out
  // of step.
  EXPECT_EQ(play->luaArray->items.size(), 200u);
  EXPECT_EQ(tracedContaining("A song runs at most 200 scripts"), 1u) << "shown although the script is not debugging";
  // Already at the bound, so these three calls add nothing and do not repeat the message.
  caller->call("run", runtime::makeArray({Dynamic(3)}).get());
  EXPECT_EQ(play->funkyScripts->items.size(), 200u);
  EXPECT_EQ(tracedContaining("A song runs at most 200 scripts"), 1u) << "told once a song";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

}  // namespace
