// Script texts, and tweens and timers under tags, as Lua scripts use them:
// texts made, shown and changed by tag or by a text field of the song;
// tweens and timers on the fake clock reporting to every Lua script.
#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/substates/GameOverSubstate.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::ModchartText;
using tempra::data::scripts::TempraLua;
using tempra::states::substates::GameOverSubstate;

// Each chunk runs as a script of its own, so what one chunk leaves for the next lives in the
// song's tag maps and not in Lua globals. Time moves only when a test calls step.
class LuaTextsTweensTest : public lua_test::LuaGameTest {
 protected:
  void TearDown() override {
    // The instance is static and would outlast the test that set it, so it is emptied before the
    // base fixture goes down.
    GameOverSubstate::instance = nullptr;
    LuaGameTest::TearDown();
  }
  // The counter gives each chunk its own file, scripts/chunk1.lua first. The body is wrapped in a
  // function, so loading the file runs nothing yet, and what the chunk returns comes back as the
  // result.
  Dynamic run(const std::string& chunk) {
    auto host = start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    // Set between load and call, so the whole body runs with the flag on.
    host->set("luaDebugMode", Dynamic(true));
    return host->call("chunk");
  }
  // Gives a borrowed pointer. A test that replaces or removes the text under the tag must hold a
  // Ref of its own to look at the old one afterwards.
  ModchartText* text(const std::string& tag) { return play->modchartTexts->get(Dynamic(tag)).as<ModchartText>(); }
  ModchartSprite* sprite(const std::string& tag) {
    return play->modchartSprites->get(Dynamic(tag)).as<ModchartSprite>();
  }
  // Compares by identity, so a new text under the same tag does not count as the old one.
  bool onScreen(const runtime::Object* object) const {
    for (const auto& member : play->members)
      if (member.get() == object) return true;
    return false;
  }
  // Both scripts log their completions into a global list read back here.
  std::string reported(const Ref<TempraLua>& script) { return script->get("log").toString(); }
  // Each frame moves the tweens first and then the timers, both by the full seconds given:
  // step(0.25, 8) is two seconds in eight updates. Nothing else of the song is updated here.
  void step(double seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      flixel::tweens::FlxTween::globalManager->update(seconds);
      flixel::util::FlxTimer::globalManager->update(seconds);
    }
  }
  // Every report ends in a semicolon, so the order and number of reports can be compared as one
  // string, such as "t 3 2;t 3 1;".
  static constexpr const char* kListener =
      "log = ''\n"
      "function onTweenCompleted(tag) log = log .. 'tween ' .. tag .. ';' end\n"
      "function onTimerCompleted(tag, loops, left) log = log .. tag .. ' ' .. loops .. ' ' .. left .. ';' end\n";

 private:
  int chunks_ = 0;
};

TEST_F(LuaTextsTweensTest, TextsLiveByTagAndTheirSettersReachTextFieldsOnly) {
  // Making a text drops the dot from its tag, so 'a.b' is kept under "ab".
  run("makeLuaText('a.b', 'hello', 300, 10, 20)");
  ModchartText* first = text("ab");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(onScreen(first));
  // The setter takes the tag as written and does not drop the dot, so it finds no text and the old
  // words stay.
  run("setTextString('a.b', 'changed')");
  EXPECT_EQ(first->text, "hello");

  // Holds the first text past its replacement, since its alive flag is still read after the map
  // has let go of it.
  const Ref<ModchartText> old(first);
  // Added twice on purpose: an entry left over from the second call would show in the onScreen
  // check after the replacement.
  run("addLuaText('ab'); addLuaText('ab')");
  EXPECT_TRUE(onScreen(old.get()));
  run("makeLuaText('ab', 'second', 0, 0, 0)");
  EXPECT_FALSE(onScreen(old.get()));
  EXPECT_FALSE(old->alive);
  EXPECT_FALSE(onScreen(text("ab")));

  // A getter for an unknown tag answers with a fixed value: -1 for the size, 0 for the width and
  // nil for the string and font.
  EXPECT_EQ(run("return getTextSize('ghost')").asInt(), -1);
  EXPECT_EQ(run("return getTextWidth('ghost')").asFloat(), 0);
  EXPECT_EQ(run("return getTextString('ghost') == nil and getTextFont('ghost') == nil").asBool(), true);
  EXPECT_EQ(tracedContaining("ghost"), 0u) << "silently";

  // The name is trimmed and its case ignored, so ' Right ' becomes "right". An unknown name such
  // as 'justify' sets "left" and does not keep the last alignment.
  run("setTextAlignment('ab', ' Right ')");
  EXPECT_EQ(text("ab")->get_alignment(), "right");
  run("setTextAlignment('ab', 'justify')");
  EXPECT_EQ(text("ab")->get_alignment(), "left");
  // A colour of six digits is made opaque: 'FF0000' is stored as 0xFFFF0000.
  run("setTextSize('ab', 30); setTextWidth('ab', 222); setTextColor('ab', 'FF0000'); setTextItalic('ab', true)");
  EXPECT_EQ(run("return getTextSize('ab')").asInt(), 30);
  EXPECT_EQ(run("return getTextWidth('ab')").asFloat(), 222);
  EXPECT_EQ(text("ab")->color, 0xFFFF0000u);
  EXPECT_TRUE(text("ab")->get_italic());

  const auto style = text("ab")->borderStyle;
  run("setTextBorder('ab', 5, '00FF00')");
  EXPECT_EQ(text("ab")->borderSize, 5);
  EXPECT_EQ(text("ab")->borderColor, 0xFF00FF00u);
  EXPECT_EQ(text("ab")->borderStyle, style) << "the style is left alone";

  // Two fields of the song reached by name, one a text and one a plain sprite. The setter changes
  // the first, and for the second the getter answers nil.
  play->botplayTxt = runtime::make<flixel::text::FlxText>(0, 0, 0, "bot");
  play->strumLine = runtime::make<flixel::FlxSprite>();
  run("setTextString('botplayTxt', 'a field'); setTextString('strumLine', 'nothing')");
  EXPECT_EQ(play->botplayTxt->text, "a field");
  EXPECT_EQ(run("return getTextString('strumLine') == nil").asBool(), true);
}

TEST_F(LuaTextsTweensTest, FontsComeFromTheModOrTheGamesFontsAndNeverFromOutside) {
  // The test writes no such font, so the path shown is the one among the game's own fonts.
  run("makeLuaText('t', 'x', 0, 0, 0); setTextFont('t', 'nomod.ttf')");
  EXPECT_EQ(run("return getTextFont('t')").toString(), "assets/fonts/nomod.ttf");
  // One path climbs out of the fonts folder and the other is absolute. Both are refused, and the
  // text keeps the font it had.
  run("setTextFont('t', '../../secret.ttf'); setTextFont('t', '/etc/fonts.ttf')");
  EXPECT_EQ(run("return getTextFont('t')").toString(), "assets/fonts/nomod.ttf");

  // The mod is current only while the font is set. The path still names the mod's file after the
  // clear, so it is settled when the font is set and not when it is read.
  tempra::Paths::currentModDirectory = "mod";
  write("content/mod/fonts/own.ttf");
  run("setTextFont('t', 'own.ttf')");
  tempra::Paths::currentModDirectory.clear();
  EXPECT_EQ(run("return getTextFont('t')").toString(), "content/mod/fonts/own.ttf") << "the mod's file first";
}

TEST_F(LuaTextsTweensTest, TextsShownWhileDeadGoToTheOverlay) {
  auto overlay = Ref<GameOverSubstate>(new GameOverSubstate());
  GameOverSubstate::instance = overlay;
  play->isDead = true;
  run("makeLuaText('t', 'x', 0, 0, 0); addLuaText('t')");
  ASSERT_EQ(overlay->members.size(), 1u);
  EXPECT_EQ(overlay->members[0].get(), text("t"));
  // With false the text leaves the overlay but stays under its tag, which is why the next
  // addLuaText can show it again.
  run("removeLuaText('t', false)");
  EXPECT_TRUE(overlay->members.empty());
  run("addLuaText('t')");
  EXPECT_EQ(overlay->members.size(), 1u) << "the same text shown again";
}

TEST_F(LuaTextsTweensTest, TweensUnderOneTagReplaceEachOtherAndReportToEveryScript) {
  auto one = start("scripts/one.lua", kListener);
  auto two = start("scripts/two.lua", kListener);
  // From 0 to 100 in one linear second, so half a second gives 50.
  run("makeLuaSprite('s', '', 0, 0); doTweenX('t', 's', 100, 1, 'linear')");
  step(0.5);
  const double halfway = sprite("s")->x;
  EXPECT_NEAR(halfway, 50, 1e-6);
  // Starts from 50 under the same tag. Eight quarter seconds are two seconds, long enough for both
  // tweens to have ended, so a first one still running would add a second report.
  run("doTweenX('t', 's', 0, 1, 'linear')");
  step(0.25, 8);
  EXPECT_EQ(reported(one), "tween t;");
  EXPECT_EQ(reported(two), "tween t;") << "the first stopped unreported, the second reported to both";
  EXPECT_NEAR(sprite("s")->x, 0, 1e-6);
  EXPECT_TRUE(play->modchartTweens->get(Dynamic("t")).isNull());

  // The old tween is cancelled before the object is looked up. No frame passes between the two
  // calls, so y is still 0 two seconds later.
  run("doTweenY('u', 's', 300, 1); doTweenY('u', 'nothing.here', 5, 1)");
  EXPECT_TRUE(play->modchartTweens->get(Dynamic("u")).isNull()) << "the old tween is cancelled all the same";
  EXPECT_EQ(tracedContaining("Couldnt find object: nothing.here"), 1u);
  step(2);
  EXPECT_EQ(sprite("s")->y, 0);

  play->camGame->set_zoom(1);
  run("makeLuaText('txt', 'x', 0, 0, 0); doTweenZoom('z', 'camGame', 2, 1); doTweenAlpha('a', 'txt', 0, 1)");
  step(1, 2);
  EXPECT_NEAR(play->camGame->zoom, 2, 1e-6);
  EXPECT_NEAR(text("txt")->alpha, 0, 1e-6);
}

TEST_F(LuaTextsTweensTest, ColourTweensTurnAlphaOpaqueAndFreeTheirTagFirst) {
  // The listener starts a blue tween under the same tag from inside the report. The tag must be
  // freed before the report goes out; freed afterwards, it would drop the new tween's entry.
  auto listener = start("scripts/listener.lua",
                        "log = ''\nfunction onTweenCompleted(tag) log = log .. tostring(getProperty('s.alpha')) .. "
                        "'/' .. tostring(#tag) .. ';'; doTweenColor(tag, 's', '0000FF', 1) end");
  run("makeLuaSprite('s', '', 0, 0); makeGraphic('s', 4, 4, 'FFFFFF'); setProperty('s.alpha', 0.5)\n"
      "doTweenColor('c', 's', 'FF0000', 1)");
  step(0.5);
  EXPECT_GT(sprite("s")->alpha, 0.5);
  // With the 0.5 before, 1.1 seconds have passed, just over the tween's one second. The sprite is
  // red and its alpha has gone from 0.5 to 1.
  step(0.6);
  EXPECT_EQ(sprite("s")->color & 0x00FFFFFF, 0xFF0000u);
  EXPECT_NEAR(sprite("s")->alpha, 1, 1e-6);
  EXPECT_FALSE(play->modchartTweens->get(Dynamic("c")).isNull())
      << "restarted in its own completion, the new tween keeps the tag";
  // The blue tween needs one second and the step gives two, so without the cancel the sprite would
  // end up blue.
  run("cancelTween('c')");
  step(2);
  EXPECT_NE(sprite("s")->color & 0x00FFFFFF, 0x0000FFu) << "cancelled, it never finished";
}

TEST_F(LuaTextsTweensTest, NoteTweensCountRoundTheReceptors) {
  // With no receptors the index is taken modulo 0, which raises a script error; pcall hands back
  // its message.
  EXPECT_EQ(run("local ok, message = pcall(noteTweenX, 'n', 0, 10, 1); return message").toString(),
            "CALLBACK ERROR! Mod by 0 Error.");
  play->playFields = runtime::make<flixel::group::FlxTypedGroup>();
  auto field = runtime::make<tempra::objects::PlayField>(0, 0, 8, nullptr, true, false);
  play->playFields->add(field.get());
  for (int i = 0; i < 8; ++i) field->add(runtime::make<tempra::objects::StrumNote>(0, i * 10.0, 0, i, field.get()).get());
  // With eight receptors 9 wraps to 9 % 8 = 1, while a negative index does not wrap: -3 goes to
  // receptor 0, not 5.
  run("noteTweenX('a', -3, 500, 1); noteTweenX('b', 9, 700, 1)");
  step(1, 2);
  EXPECT_NEAR(play->get_strumLineNotes()->items[0].as<flixel::FlxSprite>()->x, 500, 1e-6);
  EXPECT_NEAR(play->get_strumLineNotes()->items[1].as<flixel::FlxSprite>()->x, 700, 1e-6);
}

TEST_F(LuaTextsTweensTest, TimersReportEachLoopUntilTheirLast) {
  auto one = start("scripts/one.lua", kListener);
  run("runTimer('t', 0.5, 3)");
  // Three loops need three frames. The fourth shows that nothing is reported after the last, when
  // the tag is free again.
  step(0.5, 4);
  EXPECT_EQ(reported(one), "t 3 2;t 3 1;t 3 0;");
  EXPECT_TRUE(play->modchartTimers->get(Dynamic("t")).isNull());

  one->set("log", Dynamic(""));
  // Time and loops left out mean one second and one loop: silent at 0.9, reported at 1.1 as "once
  // 1 0".
  run("runTimer('once')");
  step(0.9);
  EXPECT_EQ(reported(one), "");
  step(0.2);
  EXPECT_EQ(reported(one), "once 1 0;");

  one->set("log", Dynamic(""));
  // Zero loops repeat without end, and the loops left count down below zero: 0 - 1 = -1 after the
  // first.
  run("runTimer('e', 1, 0)");
  step(1, 3);
  EXPECT_EQ(reported(one), "e 0 -1;e 0 -2;e 0 -3;");
  run("runTimer('e', 1, 0)");
  one->set("log", Dynamic(""));
  step(0.5);
  // The old timer is half a second in. After 0.6 more it would have reported at 1.1, while the new
  // one is still short of its second.
  run("runTimer('e', 1, 2)");
  step(0.6);
  EXPECT_EQ(reported(one), "") << "the old timer was cancelled unreported";
  run("cancelTimer('e')");
}

TEST_F(LuaTextsTweensTest, CancellingInsideItsOwnCompletionStopsARepeatingTimer) {
  auto stopper = start("scripts/stopper.lua",
                       "count = 0\nfunction onTimerCompleted(tag) count = count + 1; cancelTimer(tag) end");
  // Zero loops would give a count for every one of the five frames. The tag must still find the
  // timer during its report, or the cancel would miss it and the count pass 1.
  run("runTimer('r', 0.1, 0)");
  step(0.1, 5);
  EXPECT_EQ(stopper->get("count").asInt(), 1);
  EXPECT_TRUE(play->modchartTimers->get(Dynamic("r")).isNull());
}

}  // namespace
