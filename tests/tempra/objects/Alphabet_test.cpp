// Atlas text: which glyph each character gets and where it sits, immediate
// and typed layout, line breaks, the typing timer and sound, replacing the
// text, and the menu-row motion.

#include "tempra/objects/Alphabet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "tempra/Paths.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using runtime::make;
using runtime::Ref;
using tempra::objects::AlphaCharacter;
using tempra::objects::Alphabet;

// Picks the letters out of the group in member order, which is the order the tests index them by;
// a null member or another kind of sprite is skipped. The pointers own nothing, so they must not
// be used after the text is changed or destroyed.
std::vector<AlphaCharacter*> letters(const Alphabet& text) {
  std::vector<AlphaCharacter*> out;
  for (const auto& m : text.get_members())
    if (auto* letter = dynamic_cast<AlphaCharacter*>(m.get())) out.push_back(letter);
  return out;
}

// A missing frame or a frame without a name reads as "", so a comparison fails instead of
// dereferencing null.
std::string frameName(const AlphaCharacter& letter) { return letter.frame && letter.frame->name ? *letter.frame->name : ""; }

class AlphabetTest : public ObjectsTest {};

TEST_F(AlphabetTest, ImmediateTextSpacesLettersFromTheGroupsOwnOrigin) {
  struct Case {
    const char* text;
    bool bold;
    double size;
    std::vector<double> xs;  // of each letter, from the group's x
    int pendingSpaces = 0;
  };
  const double small = 16;  // "a" at 0.5: int(33 x 0.5) = 16
  // The x values add up from glyph widths and blanks. "a b" puts b at 33 + 40 = 73. Plain "A_B"
  // gives 0, 40 and 70, so A is 40 px wide and the underscore 30; in bold the underscore turns
  // into a 40 px blank after a 50 px A, which gives 90.
  const Case cases[] = {
      {"a&b", false, 1, {0, 33}},              // the ampersand draws nothing and leaves no gap
      {"a b", false, 1, {0, 73}},              // a blank is 40 px
      {"  a", false, 1, {80}},                 // two blanks first
      {"a  ", false, 1, {0}, 2},               // trailing blanks stay pending
      {"A_B", true, 1, {0, 90}},               // a bold underscore is a blank
      {"A_B", false, 1, {0, 40, 70}},          // a plain one is a glyph
      {"a\t/\\\"\nb", false, 1, {0, 33}},     // tab, slash, backslash, quote, line feed
      {"a b", false, 0.5, {0, small + 20}},    // the blank scales with the text
  };
  for (const Case& c : cases) {
    // The same spacing is expected at both origins, so a layout that mixed up positions inside the
    // group with positions on the screen would pass at 0 and fail at 100.
    for (double origin : {0.0, 100.0}) {
      SCOPED_TRACE(std::string(c.text) + " at x " + std::to_string(origin));
      auto text = make<Alphabet>(origin, 10, c.text, c.bold, false, 0.05, c.size);
      auto placed = letters(*text);
      ASSERT_EQ(placed.size(), c.xs.size());
      for (size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(placed[i]->x - origin, c.xs[i], 1e-9) << i;
      EXPECT_EQ(text->lettersArray.size(), c.xs.size());
      // Each row draws at least one letter, so back() has an element to return.
      EXPECT_EQ(text->lastSprite.get(), placed.back());
      // Blanks are counted until a letter uses them up, so "a  " ends with 2 while "  a" ends with
      // 0.
      EXPECT_EQ(text->consecutiveSpaces, c.pendingSpaces);
      // Immediate text that has letters does not raise the flag, unlike empty text or typed text
      // that has run to its end.
      EXPECT_FALSE(text->finishedText);
    }
  }
}

TEST_F(AlphabetTest, EachCharacterGetsTheGlyphOfItsClassAndBoldness) {
  struct Case {
    const char* text;
    bool bold;
    const char* prefix;
  };
  const Case cases[] = {
      {"a", false, "a lowercase"}, {"A", false, "A capital"},  {"a", true, "A bold"},
      {"A", true, "A bold"},       {"1", false, "1"},          {"1", true, "bold1"},
      {"'", false, "apostraphie"}, {"'", true, "APOSTRAPHIE bold"}, {".", true, "PERIOD bold"},
      {"(", true, "bold ("},       {"-", false, "-"},          {"-", true, "bold -"},
      {"_", false, "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.bold ? " bold" : ""));
    auto text = make<Alphabet>(0, 0, c.text, c.bold);
    auto placed = letters(*text);
    ASSERT_EQ(placed.size(), 1u);
    // The atlas numbers its frames, so the first frame of a prefix is the prefix followed by
    // "0000".
    EXPECT_EQ(frameName(*placed[0]), std::string(c.prefix) + "0000");
    ASSERT_TRUE(placed[0]->animation->get_name());
    // The animation is named after the character as it was given, not after the atlas prefix: a
    // bold "a" shows "A bold0000" but its animation is still "a".
    EXPECT_EQ(*placed[0]->animation->get_name(), c.text);
  }
}

TEST_F(AlphabetTest, GlyphsAreSizedFromTheFirstFrameAndPlacedByTheirCorrections) {
  // Selects which of the three create methods the row calls, since each has its own placement
  // rules.
  enum Op { Letter, Symbol, BoldSymbol };
  struct Case {
    Op op;
    const char* ch;
    const char* prefix;
    int row;
    // Expected position and draw offset for text size s, from a letter
    // made at (10, 20) whose hitbox offset is h.
    double (*x)(double s);
    double (*y)(double s, double height);
    double (*offsetX)(double s, double h);
  };
  auto same = [](double) { return 10.0; };
  auto hitbox = [](double, double h) { return h; };
  // Plain glyphs replace the starting y of 20: their bottom sits at 110, plus 60 for each row, so
  // row 2 adds 120. Bold symbols move from (10, 20) instead, by amounts tied to the size. The
  // closing bracket divides by it: at 0.7 its x is 10 - 20 / 0.7, about -18.57. Both brackets
  // replace the hitbox offset, while the period adds 3 * s to it.
  const Case cases[] = {
      {Letter, "b", "b lowercase", 0, same, [](double, double ht) { return 110 - ht; }, hitbox},
      {Letter, "b", "b lowercase", 2, same, [](double, double ht) { return 110 - ht + 120; }, hitbox},
      {Symbol, "'", "apostraphie", 0, same, [](double, double ht) { return 110 - ht - 20; }, hitbox},
      {Symbol, "-", "-", 1, same, [](double, double ht) { return 110 - ht + 60 - 16; }, hitbox},
      {BoldSymbol, ".", "PERIOD bold", 0, [](double s) { return 10 + 5 * s; }, [](double s, double) { return 20 + 45 * s; },
       [](double s, double h) { return h + 3 * s; }},
      {BoldSymbol, "(", "bold (", 0, [](double s) { return 10 - 65 * s; }, [](double s, double) { return 20 - 5 * s; },
       [](double s, double) { return -58 * s; }},
      {BoldSymbol, ")", "bold )", 0, [](double s) { return 10 - 20 / s; }, [](double s, double) { return 20 - 5 * s; },
       [](double s, double) { return 12 * s; }},
      {BoldSymbol, "-", "bold -", 0, same, [](double s, double) { return 20 + 20 * s; }, hitbox},
      {BoldSymbol, "'", "APOSTRAPHIE bold", 0, same, [](double s, double) { return 20 - 20 * s; }, hitbox},
  };
  for (double s : {1.0, 0.7}) {
    // The first frame, "a lowercase0000", is 33 px wide.
    const double scale = double(int(33 * s)) / 33;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.ch) + " at size " + std::to_string(s) + " row " + std::to_string(c.row));
      auto letter = make<AlphaCharacter>(10, 20, s);
      EXPECT_DOUBLE_EQ(letter->scale->x, scale);
      EXPECT_DOUBLE_EQ(letter->scale->y, scale);
      EXPECT_EQ(letter->textSize, s);
      // The row is set before the create call because that call works out y from it.
      letter->row = c.row;
      if (c.op == Letter) letter->createLetter(c.ch);
      if (c.op == Symbol) letter->createSymbol(c.ch);
      if (c.op == BoldSymbol) letter->createBoldSymbol(c.ch);
      const Glyph& g = glyph(c.prefix);
      // The hitbox offset is half of what scaling took off the width, and so 0 at size 1. A 33 px
      // glyph at 0.7 gives -0.5 * (23 - 33) = 5.
      const double height = g.height * scale, h = -0.5 * (g.width * scale - g.width);
      EXPECT_DOUBLE_EQ(letter->get_height(), height);
      EXPECT_NEAR(letter->x, c.x(s), 1e-9);
      EXPECT_NEAR(letter->y, c.y(s, height), 1e-9);
      EXPECT_NEAR(letter->offset->x, c.offsetX(s, h), 1e-9);
    }
  }
}

TEST_F(AlphabetTest, ABoldClosingBracketAtSizeZeroKeepsItsPlace) {
  // The closing bracket's shift is 20 divided by the size, which at 0 would send x to infinity.
  // The other two corrections are products with the size and come to 0 by themselves.
  auto letter = make<AlphaCharacter>(10, 20, 0);
  letter->createBoldSymbol(")");
  EXPECT_EQ(letter->x, 10);
  EXPECT_EQ(letter->y, 20);
  EXPECT_EQ(letter->offset->x, 0);
}

TEST_F(AlphabetTest, AGlyphTheAtlasLacksIsLoggedAndKeepsTheFirstFrame) {
  std::vector<std::string> logged;
  // The listener goes in before the text is made, because the glyph is looked up during
  // construction. It holds a reference to the local list, so it has to be removed before this test
  // returns.
  auto listener = flixel::system::debug::log::LogStyle::WARNING()->onLog.add(
      [&](runtime::Dynamic data, runtime::Dynamic) { logged.push_back(data.toString()); });
  auto text = make<Alphabet>(0, 0, "c");
  flixel::system::debug::log::LogStyle::WARNING()->onLog.remove(listener);
  auto placed = letters(*text);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(frameName(*placed[0]), "a lowercase0000");
  // With no glyph of its own the letter keeps the first frame's height of 40, and the usual
  // baseline rule gives 70.
  EXPECT_DOUBLE_EQ(placed[0]->y, 110 - 40);  // placed as usual
  bool named = false;
  // Other warnings may be logged as well, so one line with the quoted prefix is enough.
  for (const auto& line : logged) named = named || line.find("\"c lowercase\"") != std::string::npos;
  EXPECT_TRUE(named) << "the missing prefix is logged";
}

TEST_F(AlphabetTest, EmptyTextMakesNoLettersAndIsFinished) {
  auto immediate = make<Alphabet>(0, 0, "");
  auto typed = make<Alphabet>(0, 0, "", false, true);
  // Typed empty text must not start a timer, as there is no character for a tick to type.
  for (Alphabet* text : {immediate.get(), typed.get()}) {
    EXPECT_TRUE(letters(*text).empty());
    EXPECT_TRUE(text->finishedText);
    EXPECT_FALSE(text->typeTimer);
  }
  auto replaced = make<Alphabet>(0, 0, "ab");
  replaced->changeText("");
  EXPECT_TRUE(letters(*replaced).empty());
  EXPECT_TRUE(replaced->lettersArray.empty());
  EXPECT_TRUE(replaced->finishedText);
}

TEST_F(AlphabetTest, TypedLettersFollowTheLastOneAcrossBlanksAndLines) {
  const Glyph& a = glyph("a lowercase");
  const Glyph& b = glyph("b lowercase");
  {
    // At speed 0 typed text is laid out during construction, so its positions can be read without
    // a tick.
    auto text = make<Alphabet>(100, 50, "a b", false, true, 0);
    auto placed = letters(*text);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_DOUBLE_EQ(placed[0]->x, 100 + 90);
    // A blank in typed text leaves 23 px between the letters, not the 40 px of immediate text,
    // because the two layouts have separate rules.
    EXPECT_DOUBLE_EQ(placed[1]->x - (placed[0]->x + placed[0]->get_width()), 23);
    EXPECT_DOUBLE_EQ(placed[1]->y, 50 + 110 - b.height);
  }
  {
    // The doubled backslash puts a backslash and an n in the string, two characters which typed
    // text takes together as a line break. A real line feed is a different character.
    auto text = make<Alphabet>(100, 50, "aa\\nb", false, true, 0);
    auto placed = letters(*text);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_DOUBLE_EQ(placed[2]->x, 100 + 90);
    EXPECT_EQ(placed[2]->row, 1);
    EXPECT_DOUBLE_EQ(placed[2]->y, 50 + 110 - b.height + 60);
    EXPECT_EQ(text->curRow, 1);
    // yMulti runs one ahead of curRow: 2 on the second line.
    EXPECT_EQ(text->yMulti, 2);
    EXPECT_EQ(text->y, 50);
  }
  {
    // The third row lifts the whole text by 24, the letters with it.
    auto text = make<Alphabet>(100, 50, "a\\nb\\na", false, true, 0);
    auto placed = letters(*text);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(text->curRow, 2);
    // The lift moves the group and its letters together, so the first letter ends at 26 + 110 less
    // its height, and the third, two rows down, 120 px below that.
    EXPECT_DOUBLE_EQ(text->y, 50 - 24);
    EXPECT_DOUBLE_EQ(placed[0]->y, 50 - 24 + 110 - a.height);
    EXPECT_DOUBLE_EQ(placed[2]->y, 50 - 24 + 110 - a.height + 120);
  }
  {
    // Bold typed letters hang at 55 px per line.
    auto text = make<Alphabet>(0, 0, "A\\nB", true, true, 0);
    auto placed = letters(*text);
    ASSERT_EQ(placed.size(), 2u);
    // Bold letters ignore their own height here: 55 times the line number counted from 1, so 55
    // and then 110.
    EXPECT_DOUBLE_EQ(placed[0]->y, 55);
    EXPECT_DOUBLE_EQ(placed[1]->y, 110);
  }
}

TEST_F(AlphabetTest, LongTypedLinesBreakAtTheNextBlankNeverInsideAWord) {
  std::string words;
  // Sixteen words of 2, 3 and 4 letters in turn, so that the limit is reached at different places
  // within a word.
  for (int i = 0; i < 16; ++i) words += (i ? " " : "") + std::string(i % 3 + 2, 'a');
  auto text = make<Alphabet>(0, 0, words, false, true, 0);
  auto placed = letters(*text);
  // Rebuild the words from the letters: each word's letters share a row,
  // and a word starts a new row exactly when the letter before the blank
  // stood at 832 px or more.
  size_t index = 0;
  int breaks = 0;
  double lastX = 0;
  int lastRow = 0;
  for (int i = 0; i < 16; ++i) {
    const int length = i % 3 + 2;
    const int row = placed[index]->row;
    if (i > 0) {
      // Typed lines start 90 px in, so the indent is taken off to get the position that is held
      // against 832. The break is decided at the blank, by the last letter of the word before it.
      const bool shouldBreak = lastX - 90 >= 832;
      EXPECT_EQ(row, lastRow + (shouldBreak ? 1 : 0)) << "word " << i;
      if (shouldBreak) {
        EXPECT_DOUBLE_EQ(placed[index]->x, 90) << "word " << i;
        ++breaks;
      }
    }
    for (int k = 0; k < length; ++k, ++index) EXPECT_EQ(placed[index]->row, row) << "word " << i;
    // The inner loop has moved index past the word, so the letter before it is the word's last.
    lastX = placed[index - 1]->x;
    lastRow = row;
  }
  EXPECT_EQ(index, placed.size());
  // With no break at all the checks above would hold without having tested the rule.
  EXPECT_GE(breaks, 1);
}

TEST_F(AlphabetTest, TypingStartsAfterATenthAndTakesATickPerCharacter) {
  auto text = make<Alphabet>(0, 0, "ab a", false, true, 0.05);
  EXPECT_EQ(text->typingSpeed, 0.05);
  ASSERT_TRUE(text->typeTimer);
  const size_t expected[] = {0, 0, 1, 2, 2, 3};  // a blank takes a tick of its own
  // The first two steps stand on either side of the 0.1 s start delay: at 0.099 nothing has begun,
  // and at 0.101 typing has started but no letter is out. Then each 0.05 s tick takes one
  // character, a, b, the blank and a, for 1, 2, 2 and 3 letters, and the last one finishes the
  // text.
  const double steps[] = {0.099, 0.002, 0.05, 0.05, 0.05, 0.05};
  for (size_t i = 0; i < 6; ++i) {
    tick(steps[i]);
    EXPECT_EQ(letters(*text).size(), expected[i]) << "after step " << i;
    EXPECT_EQ(text->finishedText, i == 5) << "after step " << i;
  }
  EXPECT_FALSE(text->typeTimer);
  tick(0.5);
  EXPECT_EQ(letters(*text).size(), 3u);
  EXPECT_TRUE(text->lettersArray.empty()) << "typed letters are not listed";
}

TEST_F(AlphabetTest, ALineBreakIsTypedInTheSameTickAsTheCharacterAfterIt) {
  auto text = make<Alphabet>(0, 0, "a\\nb", false, true, 0.05);
  tick(0.1);
  tick(0.05);
  EXPECT_EQ(letters(*text).size(), 1u);
  // If the break took a tick of its own, there would still be one letter after this one.
  tick(0.05);
  auto placed = letters(*text);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1]->row, 1);
  EXPECT_TRUE(text->finishedText);
}

TEST_F(AlphabetTest, StoppingOrDestroyingTypedTextStopsItsTicks) {
  auto stopped = make<Alphabet>(0, 0, "abab", false, true, 0.05);
  tick(0.1);
  tick(0.05);
  stopped->killTheTimer();
  EXPECT_FALSE(stopped->typeTimer);
  tick(0.5);
  EXPECT_EQ(letters(*stopped).size(), 1u);
  // Stopping is not finishing: the text keeps the one letter it had and the flag stays down.
  EXPECT_FALSE(stopped->finishedText);

  auto destroyed = make<Alphabet>(0, 0, "abab", false, true, 0.05);
  tick(0.1);
  destroyed->destroy();
  EXPECT_FALSE(destroyed->typeTimer);
  tick(0.5);  // no tick reaches the destroyed text

  runtime::WeakRef<Alphabet> gone;
  {
    // The text is dropped while its timer is still waiting, and the later ticks then run with no
    // text left. The timer must therefore not own the text, nor use it without checking that it is
    // there.
    auto dropped = make<Alphabet>(0, 0, "abab", false, true, 0.05);
    gone = dropped;
  }
  EXPECT_FALSE(gone) << "a running timer does not keep its text alive";
  tick(0.1);
  tick(0.5);
}

TEST_F(AlphabetTest, TheTypingSoundFallsBackToDialogue) {
  struct Case {
    const char* name;
    bool dialogue;  // "dialogue" exists
    const char* expected;
  };
  const Case cases[] = {
      {"", true, "dialogue"}, {"   ", true, "dialogue"}, {"nosuch", true, "dialogue"},
      {"beep", true, "beep"}, {"", false, nullptr},     {"nosuch", false, nullptr},
  };
  writeSound("beep", 0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"" + (c.dialogue ? "" : " without dialogue"));
    // Both the file and the cache have to go, or a sound loaded by an earlier row would still be
    // found in the rows without dialogue.
    std::filesystem::remove(root + "/assets/shared/sounds/dialogue.ogg");
    tempra::Paths::currentTrackedSounds->clear();
    if (c.dialogue) writeSound("dialogue", 0.2);
    Alphabet::setDialogueSound(c.name);
    auto want = c.expected ? tempra::Paths::sound(c.expected) : nullptr;
    EXPECT_EQ(Alphabet::soundDialog, want);
    // Comparing with the wanted sound alone would also pass if both were null, so whether one was
    // loaded is checked apart.
    EXPECT_EQ(bool(Alphabet::soundDialog), c.expected != nullptr);
  }
}

TEST_F(AlphabetTest, EveryTypedLetterRestartsTheTypingSound) {
  if (audioMissing()) GTEST_SKIP() << "no audio device at all";
  writeSound("dialogue");
  auto text = make<Alphabet>(0, 0, "ab b", false, true, 0.05);
  // Nothing here calls setDialogueSound, yet the shared sound must be set once typed text exists.
  ASSERT_TRUE(Alphabet::soundDialog);
  tick(0.1);
  EXPECT_FALSE(text->dialogueSound);
  // The ticks type a, b, the blank and b. One playing sound is expected after each of them, the
  // blank's included.
  for (int i = 0; i < 4; ++i) {
    tick(0.05);
    ASSERT_TRUE(text->dialogueSound) << i;
    EXPECT_TRUE(text->dialogueSound->get_playing()) << i;
    EXPECT_EQ(playingSounds(), 1) << "the letter before is stopped, tick " << i;
  }
}

TEST_F(AlphabetTest, ADestroyedTextStopsItsTypingSoundSoQuickLinesDoNotPileUp) {
  if (audioMissing()) GTEST_SKIP() << "no audio device at all";
  writeSound("dialogue");
  // Lines replaced before their sound ends, as a player skipping through a
  // conversation does, typed and instant alike.
  for (int line = 0; line < 6; ++line) {
    // Even lines are typed and need the 0.1 s delay and one tick before they sound; odd lines, at
    // speed 0, sound as soon as they are made.
    const double speed = line % 2 == 0 ? 0.05 : 0.0;
    auto text = make<Alphabet>(0, 0, "abc", false, true, speed);
    if (speed > 0) {
      tick(0.1);
      tick(0.05);
    }
    ASSERT_TRUE(text->dialogueSound) << line;
    ASSERT_TRUE(text->dialogueSound->get_playing()) << line;
    text->destroy();
    EXPECT_FALSE(text->dialogueSound) << line;
    // The count is back at 0 before the next line is made, so nothing adds up over the six rounds.
    EXPECT_EQ(playingSounds(), 0) << "line " << line;
  }
}

TEST_F(AlphabetTest, TypingAtSpeedZeroShowsEverythingAndPlaysTheSoundOnce) {
  if (audioMissing()) GTEST_SKIP() << "no audio device at all";
  writeSound("dialogue");
  auto text = make<Alphabet>(0, 0, "ab ab", false, true, 0);
  EXPECT_TRUE(text->finishedText);
  EXPECT_FALSE(text->typeTimer);
  EXPECT_EQ(letters(*text).size(), 4u);
  ASSERT_TRUE(text->dialogueSound);
  EXPECT_TRUE(text->dialogueSound->get_playing());
  // Four letters appear at once, but they share a single sound instead of starting four.
  EXPECT_EQ(playingSounds(), 1);
}

TEST_F(AlphabetTest, WithoutADialogueSoundTypedTextIsSilent) {
  auto text = make<Alphabet>(0, 0, "ab", false, true, 0.05);
  tick(0.1);
  tick(0.05);
  tick(0.05);
  EXPECT_TRUE(text->finishedText);
  EXPECT_FALSE(text->dialogueSound);
  auto instant = make<Alphabet>(0, 0, "ab", false, true, 0);
  EXPECT_FALSE(instant->dialogueSound);
}

TEST_F(AlphabetTest, ChangingTheTextRebuildsTheLettersWhereTheRowIs) {
  auto text = make<Alphabet>(0, 0, "ab");
  text->isMenuItem = true;
  text->setPosition(200, 300);
  auto old = letters(*text);
  ASSERT_EQ(old.size(), 2u);
  // The old letters are watched through a weak reference because the raw pointers in old say
  // nothing about whether their letters still live.
  runtime::WeakRef<AlphaCharacter> first(old[0]);
  text->changeText("ba b");
  EXPECT_EQ(text->x, 200);
  EXPECT_EQ(text->y, 300);
  auto placed = letters(*text);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(text->lettersArray.size(), 3u);
  EXPECT_DOUBLE_EQ(placed[0]->x, 200);
  EXPECT_DOUBLE_EQ(placed[1]->x, 200 + 28);
  // The layout starts from where the row stands now, not from where it was made: b at 200, a at
  // 228 after the 28 px b, and the last b at 228 + 33 + 40 = 301.
  EXPECT_DOUBLE_EQ(placed[2]->x, 200 + 28 + 33 + 40);
  EXPECT_EQ(text->text, "ba b");
  EXPECT_FALSE(first) << "the old letters are gone";

  struct Case {
    double speed;
    double expected;
  };
  // A speed of -1 keeps the current one. The rows build on each other: 0.05 is kept, 0.2 replaces
  // it, and 0.2 is then kept, so their order matters.
  for (const Case& c : {Case{-1, 0.05}, Case{0.2, 0.2}, Case{-1, 0.2}}) {
    text->changeText("a", c.speed);
    EXPECT_EQ(text->typingSpeed, c.expected) << c.speed;
  }
}

TEST_F(AlphabetTest, MenuRowsEaseToTheirSlots) {
  struct Case {
    double targetY;
    double forceX;
    double elapsed;
    double startX, startY;
    double x, y;
  };
  // Minus infinity means no forced x, which leaves each finite number, negative ones included,
  // free to be a real position.
  const double none = -std::numeric_limits<double>::infinity();
  // The step is elapsed * 9.6, held to at most 1: 0.05 s covers 0.48 of the way, so from 0 the row
  // reaches 43.2 and 165.888, while a whole second lands on the target without passing it.
  const Case cases[] = {
      {0, none, 1, 0, 0, 90, 345.6},                      // the selected row
      {2, none, 1, 0, 0, 130, 345.6 + 312},               // 20 px right and 156 px lower per row
      {-1, none, 1.0 / 9.6, 500, 500, 70, 345.6 - 156},   // a factor of 1 jumps
      {0, none, 0.05, 0, 0, 90 * 0.48, 345.6 * 0.48},     // else it eases
      {0, 50, 0.05, 0, 0, 50, 345.6 * 0.48},              // a forced x holds while y eases
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("targetY " + std::to_string(c.targetY) + " elapsed " + std::to_string(c.elapsed));
    auto row = make<Alphabet>(c.startX, c.startY, "ab", true);
    row->isMenuItem = true;
    row->targetY = c.targetY;
    row->forceX = c.forceX;
    row->update(c.elapsed);
    EXPECT_NEAR(row->x, c.x, 1e-9);
    EXPECT_NEAR(row->y, c.y, 1e-9);
    EXPECT_NEAR(letters(*row)[0]->x, c.x, 1e-9) << "the letters move with the row";
  }
}

TEST_F(AlphabetTest, SnappingJumpsToTheTargetsOfMenuRowsOnly) {
  auto row = make<Alphabet>(0, 0, "ab", true);
  row->targetY = 1;
  row->xAdd = 5;
  row->yAdd = -70;
  // The row is not yet a menu item, so this call must leave it where it is.
  row->snapToTarget();
  EXPECT_EQ(row->x, 0);
  row->isMenuItem = true;
  row->snapToTarget();
  EXPECT_DOUBLE_EQ(row->x, 20 + 90 + 5);
  EXPECT_DOUBLE_EQ(row->y, 156 + 345.6 - 70);
  row->forceX = -30;
  row->snapToTarget();
  // A forced x replaces the whole sum: the result is -30, with neither the slot's 110 nor xAdd's 5
  // in it.
  EXPECT_DOUBLE_EQ(row->x, -30);
}

}  // namespace
}  // namespace objects_test
