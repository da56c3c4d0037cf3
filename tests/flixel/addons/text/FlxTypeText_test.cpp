/*
 * Drives typing texts with hand-picked elapsed times and reads back the shown text, the typed
 * length and the timer. Time moves only through update, so the results do not depend on how fast
 * the test runs. A test makes its text through the fixture, sets up a run with start or erase, and
 * lets update carry it out. The fixture also puts its own keyboard and a seeded random generator
 * into the shared FlxG fields and restores the old ones afterwards, so key presses and random
 * draws do not leak between tests.
 */
#include "flixel/addons/text/FlxTypeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/text/TextFixture.h"
#include "platform/text/TextField.h"
#include "runtime/Function.h"
#include "support/Golden.h"

namespace texttest {
namespace {

using flixel::FlxG;
using flixel::addons::text::FlxTypeText;

constexpr int32_t kSpace = 32;

class FlxTypeTextTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    savedKeys = FlxG::keys;
    FlxG::keys = runtime::make<flixel::input::keyboard::FlxKeyboard>();
    savedRandom = FlxG::random;
    FlxG::random = runtime::make<flixel::math::FlxRandom>(77);
  }
  // Destroys the texts while the test's keyboard and generator are still in place, and only then
  // puts the shared ones back.
  void TearDown() override {
    for (auto& t : made) t->destroy();
    FlxG::keys = savedKeys;
    FlxG::random = savedRandom;
    TextTest::TearDown();
  }
  // Makes a text at the origin and remembers it for TearDown, so a test must not destroy it
  // itself. The width is cut to a whole number.
  Ref<FlxTypeText> typer(const std::string& text, double fieldWidth = 0) {
    auto t = runtime::make<FlxTypeText>(0, 0, int32_t(fieldWidth), text, 16);
    made.push_back(t);
    return t;
  }
  // A function that counts its calls.
  static Ref<runtime::Function> counter(int& calls) {
    // The int is captured by reference and must live for as long as the callback can still be
    // called.
    return runtime::makeFunction([&calls](runtime::Args) {
      ++calls;
      return runtime::Dynamic();
    });
  }
  // Follows the order of a frame: the key event first, then the keyboard's update. The test
  // updates the text only after both.
  void press(int32_t code) {
    FlxG::keys->updateKeyStates(code, true);
    FlxG::keys->update();
  }
  std::vector<Ref<FlxTypeText>> made;
  Ref<flixel::input::keyboard::FlxKeyboard> savedKeys;
  Ref<flixel::math::FlxRandom> savedRandom;
};

TEST_F(FlxTypeTextTest, ShowsNothingUntilTypingStarts) {
  auto t = typer("Hello");
  EXPECT_EQ(t->text, "");
  t->update(1);
  EXPECT_EQ(t->text, "");
}

TEST_F(FlxTypeTextTest, TypingAddsAllTheCharactersAnUpdateCovers) {
  auto t = typer("Hello there");
  t->start(0.05);
  // 0.16 holds three delays of 0.05, which types three letters and leaves 0.01 on the timer.
  t->update(0.16);
  EXPECT_EQ(t->text, "Hel");
  EXPECT_NEAR(t->_timer, 0.01, 1e-9);
  t->prefix = "> ";
  // The 0.01 left over plus 0.045 makes 0.055, enough for a fourth letter; without the carried
  // remainder 0.045 would type nothing. The prefix is shown in front but not counted as typed.
  t->update(0.045);
  EXPECT_EQ(t->text, "> Hell");
}

TEST_F(FlxTypeTextTest, ErasingKeepsItsRemainderModuloTheTypingDelay) {
  auto t = typer("abcdefghij");
  // The second argument puts the whole text on show at once, so that there is something to erase.
  t->erase(std::nullopt, true);
  EXPECT_EQ(t->text, "abcdefghij");
  std::vector<int> removed;
  int shown = 10;
  // The timer reads 0.01, 0.02, 0.03, 0.04 and 0.05 in turn. With the default erase delay of 0.02
  // that makes 0, 1, 1, 2 and 2 characters. The remainder is taken modulo the typing delay of
  // 0.05, so the timer keeps growing instead of dropping after each erased character.
  for (int i = 0; i < 5; ++i) {
    t->update(0.01);
    removed.push_back(shown - t->_length);
    shown = t->_length;
  }
  EXPECT_EQ(removed, (std::vector<int>{0, 1, 1, 2, 2}));
}

TEST_F(FlxTypeTextTest, AutoEraseWaitsOrErasesAtOnce) {
  // A positive wait puts a pause between typing and erasing; with zero the text goes over to
  // erasing in the update that finishes typing.
  for (double waitTime : {1.0, 0.0}) {
    auto t = typer("abc");
    t->waitTime = waitTime;
    int erased = 0;
    // This erase serves only to store the callback, as the forced start that follows replaces the
    // run.
    t->erase(std::nullopt, false, std::nullopt, counter(erased));
    t->start(0.01, true, true);  // keeps the erase callback
    t->update(0.03);
    EXPECT_EQ(t->text, "abc");
    EXPECT_EQ(t->_waiting, waitTime > 0) << waitTime;
    EXPECT_EQ(t->_erasing, waitTime <= 0) << waitTime;
    if (waitTime > 0) {
      // Uses up 0.99 of the one second wait, so 0.01 is left and the text must still stand.
      t->update(0.99);
      EXPECT_EQ(t->text, "abc");
      t->update(0.02);  // the wait runs out and this update's time erases
      EXPECT_TRUE(t->_erasing);
    } else {
      t->update(0.02);
    }
    EXPECT_EQ(t->text, "ab") << waitTime;
    // Two more steps should empty the text; the bound of 10 keeps a text that never finishes from
    // hanging the test.
    for (int i = 0; i < 10 && t->_erasing; ++i) t->update(0.02);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(erased, 1) << waitTime;
  }
}

TEST_F(FlxTypeTextTest, ASkipKeyShowsTheWholeTextAndCompletesInTheSameUpdate) {
  auto t = typer("A long line to type");
  int completed = 0;
  // At a delay of 0.5 the two updates of 0.01 cannot type a letter, so the whole text can only
  // come from the key.
  t->start(0.5, false, false, std::vector<int32_t>{kSpace}, counter(completed));
  t->update(0.01);
  EXPECT_EQ(t->text, "");
  press(kSpace);
  t->update(0.01);
  EXPECT_EQ(t->text, "A long line to type");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t->_typing);
}

TEST_F(FlxTypeTextTest, SkipWhileErasingOrWaiting) {
  // Erasing: the typed part goes, the erase callback fires in the next update.
  auto erasing = typer("word");
  erasing->prefix = "$ ";
  int erased = 0;
  erasing->erase(std::nullopt, true, std::nullopt, counter(erased));
  erasing->skip();
  EXPECT_EQ(erasing->text, "word");  // nothing visible until the update
  erasing->update(0.001);
  // Only the typed part is erased; the prefix stays on show.
  EXPECT_EQ(erasing->text, "$ ");
  EXPECT_EQ(erased, 1);
  EXPECT_FALSE(erasing->_erasing);

  // Waiting: the text goes and the sprite is idle; no callback fires.
  auto waiting = typer("word");
  int waitErased = 0;
  waiting->eraseCallback = counter(waitErased);
  waiting->start(0.01, true, true);
  // 0.1 is ample for four letters at 0.01 each, so this one update ends the typing and enters the
  // wait.
  waiting->update(0.1);
  ASSERT_TRUE(waiting->_waiting);
  waiting->skip();
  waiting->update(0.001);
  EXPECT_EQ(waiting->text, "");
  EXPECT_FALSE(waiting->_waiting || waiting->_erasing || waiting->_typing);
  // Two idle seconds show that the callback is not merely late.
  waiting->update(2);
  EXPECT_EQ(waitErased, 0);
}

TEST_F(FlxTypeTextTest, PausedStopsTheClocksButNotTheCursor) {
  auto t = typer("abc");
  t->showCursor = true;
  t->start(0.05);
  // Set after start, so the check does not depend on whether a new run clears the flag. The same
  // goes for the erase below.
  t->paused = true;
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    // Each update is worth three delays of 0.05, so a text that was not paused would be typed out
    // in the first one.
    t->update(0.15);
    shown.push_back(t->text);
  }
  EXPECT_EQ(t->_length, 0);
  // The blink clock reads 0.15, 0.3, 0.45, 0.6 (then restarts), 0.15, 0.3.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "|", "|", "|", "", "|"}));

  t->erase(std::nullopt, true);
  t->paused = true;
  t->update(1);
  EXPECT_EQ(t->_length, 3);
}

TEST_F(FlxTypeTextTest, CompletionNeedsAChangeOfTheShownText) {
  int completed = 0;
  auto quiet = typer("");
  quiet->start(0.05, false, false, std::nullopt, counter(completed));
  // A full second passes, but the shown text stays empty from start to end, so nothing reports
  // completion.
  for (int i = 0; i < 5; ++i) quiet->update(0.2);
  EXPECT_EQ(completed, 0);

  auto blinking = typer("");
  blinking->showCursor = true;
  blinking->start(0.05, false, false, std::nullopt, counter(completed));
  // The blink clock is at 0.2, short of half the 0.5 period, so the text has not changed yet.
  blinking->update(0.2);
  EXPECT_EQ(completed, 0);
  blinking->update(0.1);  // past half the blink period: the cursor appears
  EXPECT_EQ(completed, 1);
}

TEST_F(FlxTypeTextTest, TheCursorSkipsTheFirstHalfOfEachPeriodAndLineBreaks) {
  auto plain = typer("abcdef");
  plain->showCursor = true;
  plain->cursorCharacter = "_x";  // only its first character shows
  plain->start(10);               // nothing gets typed
  std::vector<std::string> shown;
  // The blink clock reads 0.2, 0.3, 0.6 (then restarts), 0.1, 0.35.
  for (double elapsed : {0.2, 0.1, 0.3, 0.1, 0.25}) {
    plain->update(elapsed);
    shown.push_back(plain->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "_", "_", "", "_"}));

  auto before = typer("ab\ncd");
  before->showCursor = true;
  before->start(0.1);
  before->update(0.26);  // two characters typed, the next is the line break
  // Brings the typing timer from 0.06 to 0.09, still short of the next step, and the blink clock
  // from 0.26 to 0.29.
  for (int i = 0; i < 3; ++i) before->update(0.01);
  EXPECT_EQ(before->text, "ab");  // past half a period, yet no cursor before it
  // 0.09 + 0.15 = 0.24 types two characters, the line break and the c. The next one is a letter,
  // so the cursor may show again.
  before->update(0.15);
  EXPECT_EQ(before->text, "ab\nc|");
  before->update(0.3);
  EXPECT_EQ(before->text, "ab\ncd|");
}

TEST_F(FlxTypeTextTest, CallbacksAreKeptByStartAndReplacedByErase) {
  auto t = typer("xy");
  int first = 0, erased = 0;
  t->start(0.01, false, false, std::nullopt, counter(first));
  t->resetText("xy");
  // Giving no callback leaves the earlier one in place. The first run was never updated, so the
  // single call comes from this one.
  t->start(0.01);
  t->update(0.05);
  EXPECT_EQ(first, 1);
  t->eraseCallback = counter(erased);
  // Erase behaves differently from start: a missing callback clears the stored one, even if it was
  // set by hand just before.
  t->erase(0.01);
  EXPECT_FALSE(t->eraseCallback);
  t->update(0.05);
  EXPECT_EQ(t->text, "");
  EXPECT_EQ(erased, 0);
}

TEST_F(FlxTypeTextTest, DelaysOfZeroOrLessFinishInOneStep) {
  for (double delay : {0.0, -1.0}) {
    auto t = typer("four");
    int completed = 0;
    t->start(delay, true, false, std::nullopt, counter(completed));
    // Elapsed time cannot be split into delays of zero or less, so the whole text goes in one step
    // and the timer ends at a plain 0 instead of a remainder.
    t->update(0.01);
    EXPECT_EQ(t->text, "four") << delay;
    EXPECT_EQ(t->_timer, 0) << delay;
    EXPECT_EQ(completed, 1) << delay;
    t->erase(delay);
    t->update(0.01);
    EXPECT_EQ(t->text, "") << delay;
    EXPECT_EQ(t->_timer, 0) << delay;
  }
}

TEST_F(FlxTypeTextTest, TypingVariationIsClampedAndStaysWithinItsSpread) {
  auto t = typer("abcdefghijklmnop");
  // Pairs the amount given with the amount kept: 2 is cut to 1, -1 is raised to 0, and 0.4 passes
  // unchanged.
  for (auto [amount, stored] : {std::pair{2.0, 1.0}, std::pair{-1.0, 0.0}, std::pair{0.4, 0.4}}) {
    t->setTypingVariation(amount);
    EXPECT_DOUBLE_EQ(t->_typeVarPercent, stored);
  }
  t->setTypingVariation(1);
  t->start(0.1);
  int steps = 0;
  for (int i = 0; i < 12; ++i) {
    const int32_t before = t->_length;
    t->update(0.1);
    // Full variation restarts the 0.1 timer between -0.05 and 0.05. From -0.05 one update reaches
    // only 0.05 and types nothing, and the next reaches 0.15 and does. So a step takes at most two
    // updates, and twelve updates give at least six steps.
    if (t->_length == before) continue;
    ++steps;
    EXPECT_LE(std::abs(t->_timer), 0.1 * 0.5 + 1e-12);  // restarted within the spread
  }
  EXPECT_GT(steps, 4);
}

TEST_F(FlxTypeTextTest, MarkupIsStrippedAndTypedFromTheStart) {
  auto t = typer("");
  auto format = runtime::make<flixel::text::FlxTextFormat>(0xFFFF0000u);
  auto rule = runtime::make<flixel::text::FlxTextFormatMarkerPair>(format, std::string("*"));
  t->prefix = "> ";
  t->applyMarkup("a *red* word", {rule});
  // New markup starts the text over: only the prefix is on show until start is called.
  EXPECT_EQ(t->text, "> ");
  t->start(0.01);
  t->update(1);
  EXPECT_EQ(t->text, "> a red word");
}

TEST_F(FlxTypeTextTest, APartlyTypedParagraphBreaksWhereTheWholeOneDoes) {
  const std::string paragraph =
      "The quick brown fox jumps over the lazy dog while the five boxing wizards jump quickly and "
      "a wizard's job is to vex chumps quickly in fog";
  // The full paragraph at the same width is the reference for where lines break.
  auto whole = makeText(paragraph, 200);
  std::vector<std::string> lines;
  for (int i = 0; i < whole->textField->numLines(); ++i) lines.push_back(whole->textField->getLineText(i));
  // With fewer lines the half-typed text might contain no break to compare.
  ASSERT_GT(lines.size(), 2u);

  auto t = typer(paragraph, 200);
  t->start(0.01);
  const size_t half = paragraph.size() / 2;
  // The extra 0.001 keeps rounding from leaving the count one character short.
  t->update(0.01 * double(half) + 0.001);
  ASSERT_EQ(t->text.size(), half);
  const int shownLines = t->textField->numLines();
  for (int i = 0; i < shownLines; ++i) {
    std::string line = t->textField->getLineText(i);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::string expected = lines[size_t(i)];
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == ' ')) expected.pop_back();
    // The last shown line can stop part-way, so the full line is cut to the same length. A word
    // that failed to wrap would make the shown line longer than the full one, and the comparison
    // would fail.
    EXPECT_EQ(expected.substr(0, line.size()), line) << "line " << i;
  }
}

TEST_F(FlxTypeTextTest, GoldenBorderedTextHalfTypedWithItsCursor) {
  auto t = typer("Typing out a line, half way", 160);
  t->setFormat(std::nullopt, 16, 0xFFFFFFFF, std::nullopt,
               flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF202080);
  t->showCursor = true;
  t->start(0.1);
  t->update(1.35);  // thirteen characters, past half the blink period
  // The thirteenth character is the space after the a, so the cursor stands behind it. Checking
  // the string first separates a typing error from a drawing error.
  EXPECT_EQ(t->text, "Typing out a |");
  EXPECT_TRUE(testsupport::matchesGolden(pixels(*t).toImage(), "flixel-addons/typetext-half", 8));
}

}  // namespace
}  // namespace texttest
