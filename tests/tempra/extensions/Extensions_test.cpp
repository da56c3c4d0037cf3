// The editors' drop-down and text field: scrolling and opening downward;
// clipboard keys with their events; focus by the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/addons/ui/KitFixture.h"
#include "platform/system/Clipboard.h"

namespace kittest {
namespace {

using extensions::FlxUIDropDownMenuEx;
using extensions::FlxUIInputTextEx;
using flixel::addons::ui::FlxUIDropDownMenu;
using platform::system::Clipboard;

enum KeyCode { BACKSPACE = 8, UP = 38, DOWN = 40, C = 67, V = 86, X = 88 };

class ExtensionsTest : public KitTest {
 protected:
  Ref<FlxUIDropDownMenuEx> menu(int rows, double y = 100) {
    std::vector<std::string> labels;
    for (int i = 0; i < rows; ++i) labels.push_back("row " + std::to_string(i));
    return put(runtime::make<FlxUIDropDownMenuEx>(400, y, FlxUIDropDownMenu::makeStrIdLabelArray(labels, true)));
  }
  // The pointer ends 30 below the menu's top, inside the first row, which spans 20 to 40. The step
  // lets the menu see it there before a test sends wheel or key input. ASSERT_TRUE needs a void
  // function and on failure leaves only this helper.
  void open(FlxUIDropDownMenuEx& m) {
    clickAt(m.header->background->x + 5, m.header->background->y + 5);
    ASSERT_TRUE(m.isOpen());
    moveTo(m.x + 5, m.y + 30);  // over the list
    step();
  }
  // Focus is set directly, so keys reach the field without a click that would also move the caret.
  Ref<FlxUIInputTextEx> field(const std::string& text) {
    auto f = put(runtime::make<FlxUIInputTextEx>(100, 400, 150, text, 8));
    f->set_hasFocus(true);
    return f;
  }
};

TEST_F(ExtensionsTest, ADropDownOpensDownwardEvenAtTheBottom) {
  auto m = menu(10, 690);
  EXPECT_EQ(m->dropDirection, FlxUIDropDownMenu::Down);
  EXPECT_FALSE(m->dropsUp());
  // Rows are 20 high and start 20 below the menu's y: 690 + 20 = 710, then 730.
  EXPECT_EQ(m->list[0]->y, 710);
  EXPECT_EQ(m->list[1]->y, 730);
}

TEST_F(ExtensionsTest, TheWheelAndKeysScrollARowAtATime) {
  auto m = menu(5);
  open(*m);
  // Each step down hides one more row at the top and moves the others up by one.
  wheel(-1);
  EXPECT_EQ(m->currentScroll, 1);
  EXPECT_EQ(m->list[0]->y, FlxUIDropDownMenuEx::OUT_OF_SIGHT);
  EXPECT_EQ(m->list[1]->y, 120);  // the first shown sits under the header
  // Scroll is at 1, so three taps reach 4, the index of the last of five rows, and the fourth
  // changes nothing.
  tap(DOWN);
  tap(DOWN);
  tap(DOWN);
  tap(DOWN);  // past the last row
  EXPECT_EQ(m->currentScroll, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m->list[size_t(i)]->y, FlxUIDropDownMenuEx::OUT_OF_SIGHT);
  EXPECT_EQ(m->list[4]->y, 120);
  // One row back with the wheel and one with the key: 4, 3, 2.
  wheel(1);
  tap(UP);
  EXPECT_EQ(m->currentScroll, 2);
  clickAt(900, 600);  // closing shows it from the top next time
  EXPECT_EQ(m->currentScroll, 0);
  EXPECT_EQ(m->list[0]->y, 120);
}

TEST_F(ExtensionsTest, OneRowOrScrollingOffNeverScrolls) {
  auto single = menu(1);
  open(*single);
  wheel(-1);
  EXPECT_EQ(single->currentScroll, 0);
  // Closes the first list, so that only the locked menu is open for the next input.
  clickAt(900, 600);
  auto locked = menu(5, 300);
  locked->canScroll = false;
  open(*locked);
  wheel(-1);
  tap(DOWN);
  EXPECT_EQ(locked->currentScroll, 0);
}

TEST_F(ExtensionsTest, AClosedListDoesNotScroll) {
  auto m = menu(5);
  wheel(-1);
  EXPECT_EQ(m->currentScroll, 0);
}

TEST_F(ExtensionsTest, CopyPutsTheWholeTextOnTheClipboard) {
  // Filled beforehand, so "hello" can only have come from this copy.
  Clipboard::setText("old");
  auto f = field("hello");
  key(C, Mod::LeftCtrl);
  EXPECT_EQ(Clipboard::text(), "hello");
  EXPECT_EQ(f->text, "hello");
  EXPECT_EQ(events(), std::vector<std::string>{"copy_input_text"});
  ASSERT_TRUE(true);
}

TEST_F(ExtensionsTest, CutReportsInputThenCut) {
  auto f = field("hello");
  std::vector<std::string> actions;
  f->callback = runtime::makeFunction([&](runtime::Args a) {
    actions.push_back(a[1].toString());
    return Dynamic();
  });
  key(X, Mod::RightCtrl);
  EXPECT_EQ(Clipboard::text(), "hello");
  EXPECT_EQ(f->text, "");
  EXPECT_EQ(f->get_caretIndex(), 0);
  EXPECT_EQ(actions, (std::vector<std::string>{"input", "cut"}));
  // The "input" action gives the first change event. The "cut" action then sends its own event
  // followed by another change event.
  EXPECT_EQ(events(), (std::vector<std::string>{"change_input_text", "cut_input_text", "change_input_text"}));
}

TEST_F(ExtensionsTest, PasteGoesInAtTheCaretUpToTheLimit) {
  auto f = field("xy");
  f->maxLength = 4;
  // The caret stands between x and y, and a limit of 4 leaves room for two characters. "abc" is
  // cut to "ab", the text becomes x + ab + y, and the caret moves from 1 to 3.
  f->set_caretIndex(1);
  Clipboard::setText("abc");
  std::vector<std::string> actions;
  f->callback = runtime::makeFunction([&](runtime::Args a) {
    actions.push_back(a[1].toString());
    return Dynamic();
  });
  key(V, Mod::LeftCtrl);
  EXPECT_EQ(f->text, "xaby");
  EXPECT_EQ(f->get_caretIndex(), 3);
  // A paste by key is reported as plain "input", with no paste event.
  EXPECT_EQ(actions, std::vector<std::string>{"input"});
  EXPECT_EQ(events(), std::vector<std::string>{"change_input_text"});
  key(V, Mod::LeftCtrl);  // full: nothing goes in, nothing is told
  EXPECT_EQ(f->text, "xaby");
  // events() hands out what came in since it was last read, so the change event checked above does
  // not show again.
  EXPECT_TRUE(events().empty());
}

TEST_F(ExtensionsTest, APasteActionReportsItsOwnEvent) {
  auto f = field("a");
  f->onChange(FlxUIInputTextEx::PASTE_ACTION);
  EXPECT_EQ(events(), (std::vector<std::string>{"paste_input_text", "change_input_text"}));
  f->broadcastToFlxUI = false;
  key(C, Mod::LeftCtrl);
  EXPECT_TRUE(events().empty());
}

TEST_F(ExtensionsTest, PastedTextIsFilteredAndKeptValid) {
  auto f = field("");
  // The literal is split because a hex escape takes in every hex digit that follows, and c is one.
  // Tab and line break are dropped; the byte FF can never occur in valid UTF-8.
  Clipboard::setText(std::string("a\tb\n\xFF") + "c");
  key(V, Mod::LeftCtrl);
  EXPECT_EQ(f->text, "ab\xEF\xBF\xBD" "c");  // the stray byte shows as U+FFFD
}

TEST_F(ExtensionsTest, VWithoutCtrlTypesAndAnUnfocusedFieldIgnoresKeys) {
  auto f = field("");
  // key sends only the key press and type sends the character, so the field ends with one v and
  // not two.
  key(V);
  type("v");
  EXPECT_EQ(f->text, "v");
  f->set_hasFocus(false);
  // With focus this would delete the v, so the unchanged text shows that the key was ignored.
  key(BACKSPACE);
  type("w");
  EXPECT_EQ(f->text, "v");
}

TEST_F(ExtensionsTest, AClickPutsTheCaretUnderTheMouseAndFocusCallbacksRunOnChange) {
  auto f = put(runtime::make<FlxUIInputTextEx>(100, 400, 150, std::string("hello world"), 8));
  step();
  std::vector<std::string> calls;
  f->focusGained = runtime::makeFunction([&](runtime::Args) {
    calls.push_back("gained");
    return Dynamic();
  });
  f->focusLost = runtime::makeFunction([&](runtime::Args) {
    calls.push_back("lost");
    return Dynamic();
  });
  const auto box = f->getCharBoundaries(3);
  ASSERT_TRUE(box.has_value());
  // Character boxes are relative to the field, hence the added f->x and f->y. The point lies a
  // quarter into character 3, and the caret lands in front of it, at 3.
  clickAt(f->x + box->x + box->width / 4, f->y + box->y + box->height / 2);
  EXPECT_TRUE(f->hasFocus);
  EXPECT_EQ(f->get_caretIndex(), 3);
  const auto later = f->getCharBoundaries(8);
  clickAt(f->x + later->x + later->width / 4, f->y + later->y + later->height / 2);
  EXPECT_EQ(f->get_caretIndex(), 8);
  clickAt(900, 100);
  clickAt(900, 120);
  EXPECT_FALSE(f->hasFocus);
  // Two clicks inside and two outside still give one call each, because the callbacks follow a
  // change of focus and not the clicks.
  EXPECT_EQ(calls, (std::vector<std::string>{"gained", "lost"}));
}

}  // namespace
}  // namespace kittest
