/*
 * Tests an editable text field by dispatching key and text events on the stage, the way a running
 * program gets them, and then reading back text, caret, selection, scroll and child sprites. The
 * stage passes an event to the manager's listener, the manager hands it to the focused field, and
 * the field's edit comes back as a change kind that the fixture collects. A field must therefore
 * have focus before typing can reach it. Some tests skip the events and call the field's setters
 * or its caret moves directly.
 */
#include "flixel/text/FlxInputText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/text/FlxInputTextFilterMode.h"
#include "flixel/text/TextFixture.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/TextEvent.h"
#include "platform/system/Clipboard.h"
#include "platform/text/TextField.h"
#include "flixel/math/FlxRect.h"
#include "runtime/EReg.h"
#include "runtime/Error.h"

namespace texttest {
namespace {

using flixel::text::FlxInputText;
using flixel::text::FlxInputTextFilterMode;
using flixel::text::FlxInputTextManager;
using platform::app::Stage;
namespace Mod = platform::input::KeyModifier;

// Engine key codes.
enum Key { BACKSPACE = 8, ENTER = 13, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, DEL = 46,
           A = 65, C = 67, V = 86, X = 88 };

// Fields on a manager of their own, typed into through the stage's key and
// text events as the platform delivers them.
class InputTextTest : public TextTest {
 protected:
  // Fields made here share one manager, so a new field with `focus` set takes the focus from the
  // one before it, and later events go to the newest. First focus also puts the caret behind the
  // last character, which is where many tests start typing.
  Ref<FlxInputText> field(const std::string& text = "", bool focus = true) {
    auto f = runtime::make<FlxInputText>(0, 0, 150, text, 16, 0xFF000000u, 0xFFFFFFFFu, true, manager);
    f->onTextChange.add([this](std::string, std::string kind) { changes.push_back(kind); });
    if (focus) manager->setFocus(f.get());
    return f;
  }
  // A key press alone inserts no letter; characters arrive through type(). The effect is checked
  // right after the dispatch, with no frame step in between.
  static void key(int code, int modifiers = 0) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    e.modifiers = modifiers;
    Stage::current().keyDown.dispatch(e);
  }
  // The whole string travels in one event, so a filter or a length limit meets it as one
  // insertion.
  static void type(const std::string& text) {
    platform::input::TextEvent e;
    e.text = text;
    Stage::current().textInput.dispatch(e);
  }
  // Anchor first, caret second. Equal values mean that nothing is selected, and the caret may be
  // the smaller one: {2, 1} is a selection extended leftwards.
  static std::pair<int, int> selection(const FlxInputText& f) { return {f._selectionIndex, f._caretIndex}; }

  Ref<FlxInputTextManager> manager = runtime::make<FlxInputTextManager>();
  // Kinds of change in the order reported, from every field of the test. It is not cleared between
  // steps, so an expected list covers the test up to that point.
  std::vector<std::string> changes;
};

TEST_F(InputTextTest, FirstFocusPutsTheCaretAtTheEnd) {
  auto f = field("abc", false);
  // -1 in both places marks a caret that has not been placed yet.
  EXPECT_EQ(selection(*f), std::make_pair(-1, -1));
  manager->setFocus(f.get());
  EXPECT_TRUE(f->hasFocus);
  EXPECT_EQ(selection(*f), std::make_pair(3, 3));
}

// A word move goes past the delimiters next to the caret and then to the
// far edge of the word, counting in units ("é" is one, "日" is one).
TEST_F(InputTextTest, WordMovesStopAtTheEdgesOfWords) {
  using Move = flixel::text::MoveCursorAction;
  // 18 units but 21 bytes: é takes two bytes and 日 three. The words start at 0, 4, 8, 15 and 17,
  // so a right move from 8 passes "three" and both spaces and lands on 15. A hex escape runs on
  // while hex digits follow; the "." and "-" end the two here, so take care when changing the
  // characters after them.
  const std::string text = "one tw\xC3\xA9.three  \xE6\x97\xA5-x";
  struct Case {
    Move::Tag move;
    int from, to;
  } cases[] = {
      {Move::WORD_RIGHT, 0, 4},   {Move::WORD_RIGHT, 4, 8},   {Move::WORD_RIGHT, 8, 15},
      {Move::WORD_RIGHT, 15, 17}, {Move::WORD_RIGHT, 17, 18}, {Move::WORD_RIGHT, 18, 18},
      {Move::WORD_LEFT, 18, 17},  {Move::WORD_LEFT, 17, 15},  {Move::WORD_LEFT, 15, 8},
      {Move::WORD_LEFT, 8, 4},    {Move::WORD_LEFT, 2, 0},    {Move::WORD_LEFT, 0, 0},
  };
  auto f = field(text);
  for (const Case& c : cases) {
    // Sets anchor and caret together, so no selection is carried over from the previous case.
    f->set_caretIndex(c.from);
    f->moveCursor(c.move, false);
    EXPECT_EQ(f->get_caretIndex(), c.to) << (c.move == Move::WORD_RIGHT ? "right from " : "left from ") << c.from;
  }
  // With shift the anchor stays.
  f->set_caretIndex(4);
  f->moveCursor(Move::WORD_RIGHT, true);
  EXPECT_EQ(selection(*f), std::make_pair(4, 8));
}

TEST_F(InputTextTest, TypedTextGoesInAtTheCaret) {
  auto f = field("héllo");
  // From 5, where focus put the caret, two moves left reach 3, between the two l's. The typed X
  // then leaves the caret at 4.
  key(LEFT);
  key(LEFT);
  type("X");
  EXPECT_EQ(f->text, "hélXlo");
  EXPECT_EQ(f->get_caretIndex(), 4);  // é is one unit
  EXPECT_EQ(changes, std::vector<std::string>{"input"});
  type("\r");  // a carriage return as text is dropped
  EXPECT_EQ(f->text, "hélXlo");
}

// Typing past the right edge scrolls the text along with the caret; Home
// brings the start back into view.
TEST_F(InputTextTest, TheTextScrollsToKeepTheCaretInView) {
  auto f = field("");
  std::vector<std::pair<int, int>> scrolls;
  f->onScrollChange.add([&](int32_t h, int32_t v) { scrolls.emplace_back(h, v); });
  // Forty wide letters are far more than the 150-pixel field can show. The caret stays behind the
  // last one, so the scroll ends at its maximum.
  for (int i = 0; i < 40; ++i) type("w");
  ASSERT_GT(f->get_scrollH(), 0);
  EXPECT_EQ(f->get_scrollH(), f->get_maxScrollH());
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.back().first, f->get_scrollH());
  // No frame is drawn in this test, so the sprites are brought up to date by hand before the
  // caret's position is read.
  f->regenGraphic();
  EXPECT_LE(f->_caret->x + f->_caret->get_width(), f->x + f->get_width());
  key(HOME);
  EXPECT_EQ(f->get_scrollH(), 0);
  EXPECT_EQ(scrolls.back().first, 0);
}

TEST_F(InputTextTest, LettersWithoutCtrlAreNotCommands) {
  auto f = field("abc");
  key(A);
  EXPECT_EQ(selection(*f), std::make_pair(3, 3));
  key(A, Mod::LeftCtrl);
  EXPECT_EQ(selection(*f), std::make_pair(0, 3));
  EXPECT_EQ(f->text, "abc");
}

TEST_F(InputTextTest, MaxCharsStopsTypingButNotReplacing) {
  auto f = field("abc");
  f->set_maxChars(3);
  type("d");
  EXPECT_EQ(f->text, "abc");
  // Selects the "c", from 3 back to 2. Replacing it with two letters gives four characters, one
  // more than the limit of 3.
  key(LEFT, Mod::LeftShift);
  type("xy");  // a selection is replaced
  EXPECT_EQ(f->text, "abxy");
  key(A, Mod::LeftCtrl);
  // The clipboard is shared between tests, so each one puts its own content there before relying
  // on it.
  platform::system::Clipboard::setText("longer than three");
  key(V, Mod::LeftCtrl);
  EXPECT_EQ(f->text, "longer than three");  // pasting is not cut
}

TEST_F(InputTextTest, DeletionDispatchesItsKind) {
  auto f = field("abcd");
  key(BACKSPACE);
  EXPECT_EQ(f->text, "abc");
  key(HOME);
  key(DEL);
  EXPECT_EQ(f->text, "bc");
  key(BACKSPACE);  // at 0, nothing to delete
  EXPECT_EQ(f->text, "bc");
  // A value other than 0, so that the restart of the blink can be seen even though the key deletes
  // nothing.
  f->_caretTimer = 0.3;
  key(BACKSPACE);
  EXPECT_EQ(f->_caretTimer, 0);  // but the blink restarts
  EXPECT_EQ(changes, (std::vector<std::string>{"backspace", "delete"}));
}

TEST_F(InputTextTest, CaretMoves) {
  struct Case {
    std::string text;
    int caret;
    int code, modifiers;
    std::pair<int, int> expected;  // anchor, caret
  } cases[] = {
      {"hello, world", 5, RIGHT, Mod::LeftAlt, {7, 7}},  // word right stops at the next word
      {"hello, world", 7, LEFT, Mod::LeftAlt, {0, 0}},   // word left back to the first
      {"héllo wörld", 0, RIGHT, Mod::LeftAlt, {6, 6}},   // a non-ASCII word
      {"abc", 2, LEFT, Mod::LeftShift, {2, 1}},          // shift extends from the anchor
      {"abc", 2, HOME, Mod::LeftShift, {2, 0}},
      {"abc", 1, END, Mod::LeftShift, {1, 3}},
      {"abc", 0, LEFT, 0, {0, 0}},
      {"abc", 3, RIGHT, 0, {3, 3}},
      {"abc", 1, END, Mod::LeftCtrl, {3, 3}},
      {"abc", 2, UP, 0, {2, 2}},  // up from the first line stays
      {"abc", 2, DOWN, 0, {2, 2}},
  };
  for (const Case& c : cases) {
    // The new field takes the focus, so the key below reaches this case's field and not an earlier
    // one.
    auto f = field(c.text);
    f->set_caretIndex(c.caret);
    key(c.code, c.modifiers);
    EXPECT_EQ(selection(*f), c.expected) << c.text << " from " << c.caret << " key " << c.code;
  }
}

TEST_F(InputTextTest, LeftWithASelectionCollapsesOneLeftOfTheCaret) {
  auto f = field("abcdef");
  // The caret is at 4, the end of the selection. Left goes to 3, counted from the caret, and not
  // to the selection's start at 1.
  f->setSelection(1, 4);
  key(LEFT);
  EXPECT_EQ(selection(*f), std::make_pair(3, 3));
}

TEST_F(InputTextTest, ReturnOnSingleAndMultiLineFields) {
  std::vector<std::string> enters;
  auto single = field("one");
  single->onEnter.add([&](std::string t) { enters.push_back(t); });
  key(ENTER);
  EXPECT_EQ(single->text, "one");
  // Making this field takes the focus from the first one, so the second Return adds a single entry
  // to `enters`. Its listener receives the text with the line break already in it, and only this
  // Return counts as a change.
  auto multi = field("two");
  multi->set_multiline(true);
  multi->onEnter.add([&](std::string t) { enters.push_back(t); });
  key(ENTER);
  EXPECT_EQ(multi->text, "two\n");
  EXPECT_EQ(enters, (std::vector<std::string>{"one", "two\n"}));
  EXPECT_EQ(changes, std::vector<std::string>{"input"});
}

TEST_F(InputTextTest, ClipboardThroughThePlatform) {
  auto f = field("copy me");
  key(A, Mod::LeftCtrl);
  key(C, Mod::LeftCtrl);
  EXPECT_EQ(platform::system::Clipboard::text(), "copy me");
  key(X, Mod::LeftCtrl);
  EXPECT_EQ(f->text, "");
  EXPECT_TRUE(changes.empty());  // cut reports nothing
  // The first paste leaves the caret behind the pasted text, so the second one appends instead of
  // replacing.
  key(V, Mod::LeftCtrl);
  key(V, Mod::LeftCtrl);
  EXPECT_EQ(f->text, "copy mecopy me");
}

TEST_F(InputTextTest, PasswordModeRefusesCopyAndCut) {
  auto f = field("secret");
  f->set_passwordMode(true);
  // A known text shows that copy and cut left the clipboard alone. Everything is selected first,
  // so a missing selection cannot be the reason.
  platform::system::Clipboard::setText("keep");
  key(A, Mod::LeftCtrl);
  key(C, Mod::LeftCtrl);
  key(X, Mod::LeftCtrl);
  EXPECT_EQ(platform::system::Clipboard::text(), "keep");
  EXPECT_EQ(f->text, "secret");
}

TEST_F(InputTextTest, FilterModes) {
  // chars() takes its string as single characters, not as a range: "a-z" keeps a, the dash and z,
  // so "abc-xyz" becomes "a-z". reg() removes what the pattern matches, and without the global
  // option that is the first match only: "a1b2" loses the 1 and keeps the 2.
  struct Case {
    Ref<runtime::EnumValue> mode;
    std::string typed, kept;
  } cases[] = {
      {FlxInputTextFilterMode::of(FlxInputTextFilterMode::NUMERIC), "a1b2c3", "123"},
      {FlxInputTextFilterMode::of(FlxInputTextFilterMode::ALPHABET), "a1b2c3", "abc"},
      {FlxInputTextFilterMode::of(FlxInputTextFilterMode::ALPHANUMERIC), "a-1 b!", "a1b"},
      {FlxInputTextFilterMode::chars("a-z"), "abc-xyz", "a-z"},
      {FlxInputTextFilterMode::reg(runtime::make<runtime::EReg>("[0-9]", "")), "a1b2", "ab2"},
  };
  for (const Case& c : cases) {
    auto f = field("");
    f->set_filterMode(c.mode);
    type(c.typed);
    EXPECT_EQ(f->text, c.kept) << c.typed;
  }
  // This field has no focus and gets no event; setting the mode is enough to filter the text it
  // already holds.
  auto existing = field("x9y8", false);
  existing->set_filterMode(FlxInputTextFilterMode::of(FlxInputTextFilterMode::NUMERIC));
  EXPECT_EQ(existing->text, "98");  // the text is filtered at once
  // A filter whose pattern backtracks without end over the text fails with
  // the pattern's error instead of holding the game.
  existing->set_text(std::string(64, 'a') + "b");
  // The nested repeats can split the 64 a's in a huge number of ways, and the final b makes each
  // attempt fail at the end anchor. Returning normally counts as a failure too, hence the explicit
  // one after the call.
  try {
    existing->set_filterMode(FlxInputTextFilterMode::reg(runtime::make<runtime::EReg>("(a+)+$", "")));
    ADD_FAILURE() << "the runaway filter gave a text";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("match limit"), std::string::npos) << e.what();
  }
}

TEST_F(InputTextTest, TextAndCaretWrites) {
  auto f = field("hello", false);
  f->set_caretIndex(100);
  EXPECT_EQ(selection(*f), std::make_pair(5, 5));
  f->set_text("other");
  EXPECT_EQ(selection(*f), std::make_pair(0, 0));  // unfocused: back to 0
  manager->setFocus(f.get());
  f->set_caretIndex(5);
  f->set_text("ab");
  EXPECT_EQ(selection(*f), std::make_pair(2, 2));  // focused: clamped
}

TEST_F(InputTextTest, FocusAndListeners) {
  // Counts are compared with this starting value because others may be listening on the stage as
  // well. Two fields on one manager add a single listener, and it goes away when the last of them
  // is destroyed.
  const size_t before = Stage::current().keyDown.size();
  auto a = field("a", false);
  auto b = field("b", false);
  EXPECT_EQ(Stage::current().keyDown.size(), before + 1);
  manager->setFocus(a.get());
  manager->setFocus(b.get());
  EXPECT_FALSE(a->hasFocus);
  EXPECT_TRUE(b->hasFocus);
  EXPECT_TRUE(manager->get_isTyping());
  // Typing needs a field that is editable as well as focused, so this turns the manager's answer
  // to false without moving the focus.
  b->editable = false;
  EXPECT_FALSE(manager->get_isTyping());
  type("zz");
  EXPECT_EQ(b->text, "b");
  manager->setFocus(nullptr);
  EXPECT_FALSE(b->hasFocus);
  a->destroy();
  EXPECT_EQ(Stage::current().keyDown.size(), before + 1);
  b->destroy();
  EXPECT_EQ(Stage::current().keyDown.size(), before);
}

TEST_F(InputTextTest, KeysWithoutFocusAreIgnored) {
  auto f = field("abc", false);
  type("x");
  key(BACKSPACE);
  EXPECT_EQ(f->text, "abc");
}

TEST_F(InputTextTest, TheClipRectangleBoundsTheChildSprites) {
  auto f = field("clipped text");
  // The thickness is written straight to the member, so the rebuild flag is raised by hand for
  // regenGraphic() to act on it.
  f->fieldBorderThickness = 2;
  f->_regenBackground = true;
  f->regenGraphic();
  ASSERT_TRUE(f->_backgroundSprite && f->_fieldBorderSprite);
  // The rectangle is relative to the field, while each child holds it in its own coordinates. The
  // border sprite starts 2 pixels further left, so the field's 0 is its 2, and the width stays 20.
  f->set_clipRect(flixel::math::FlxRect::get(0, 0, 20, 10));
  EXPECT_DOUBLE_EQ(f->_backgroundSprite->clipRect->width, 20);
  EXPECT_DOUBLE_EQ(f->_backgroundSprite->clipRect->height, 10);
  // The border grows by its thickness only where the clip rectangle allows.
  EXPECT_DOUBLE_EQ(f->_fieldBorderSprite->clipRect->x, 2);
  EXPECT_DOUBLE_EQ(f->_fieldBorderSprite->clipRect->width, 20);
  f->set_caretIndex(12);  // the caret stands far right of the clip
  f->regenGraphic();
  // With no overlap the width stops at 0 and does not turn negative.
  EXPECT_DOUBLE_EQ(f->_caret->clipRect->width, 0);
  // Moving the field carries its children along at once, without another regenGraphic(); the
  // border keeps its offset, 50 - 2 = 48.
  f->set_x(50);
  EXPECT_DOUBLE_EQ(f->_backgroundSprite->x, 50);
  EXPECT_DOUBLE_EQ(f->_fieldBorderSprite->x, 48);
}

TEST_F(InputTextTest, SetManagerAfterDestroyIsRefused) {
  // The capture has to exist before the refused call in order to record its warning. `f` still
  // holds the destroyed field, so calling it remains valid.
  graphicstest::LogCapture warnings(flixel::system::debug::log::LogStyle::WARNING());
  auto f = field("x");
  f->destroy();
  f->setManager(manager);
  EXPECT_TRUE(warnings.has("Cannot set manager once destroyed"));
}

}  // namespace
}  // namespace texttest
