// The kit's widgets as a screen sees them: their members, the events they
// raise, in which order, and what a change set in code leaves silent.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "flixel/addons/AddonFixture.h"
#include "flixel/FlxCamera.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "platform/text/TextField.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/addons/ui/StrNameLabel.h"
#include "flixel/text/FlxInputTextManager.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace kittest {
namespace {

using namespace flixel::addons::ui;

// Unscoped, so that a value converts to the int that key() takes.
enum KeyCode { BACKSPACE = 8, ENTER = 13, END = 35, HOME = 36, LEFT = 37, RIGHT = 39, DEL = 46, A = 65, X_KEY = 88, BACKSLASH = 220 };

class WidgetsTest : public KitTest {};

// The box flips before its callback runs, so the callback already reads the new state, and the
// screen hears last.
TEST_F(WidgetsTest, ACheckBoxClickRunsItsCallbackThenTellsTheScreen) {
  auto box = put(runtime::make<FlxUICheckBox>(100, 100, "Must hit section", 100));
  std::vector<std::string> order;
  box->callback = runtime::makeFunction([&](runtime::Args) {
    order.push_back(std::string("callback ") + (box->checked ? "checked" : "unchecked"));
    return Dynamic();
  });
  screen().onEvent = [&](const std::string& name) { order.push_back(name); };
  EXPECT_EQ(box->get_text(), "Must hit section");
  EXPECT_EQ(box->getLabel()->text, "Must hit section");
  clickAt(108, 108);
  EXPECT_EQ(order, (std::vector<std::string>{"callback checked", "click_check_box"}));
  ASSERT_EQ(screen().heard.size(), 1u);
  EXPECT_EQ(screen().heard[0].sender, box.get());
  EXPECT_EQ(screen().heard[0].data, "true");
  clickAt(150, 106);  // the label counts too
  EXPECT_FALSE(box->checked);
  // Drops the records of both clicks, so the events() check below sees only what set_checked might
  // raise.
  screen().heard.clear();
  box->set_checked(true);  // in code: nobody hears
  step();
  EXPECT_TRUE(events().empty());
}

// Each row clicks one button once and expects exactly one event, even where the clamp leaves the
// value as it was: 0 minus 20 stays 0 and is still reported.
TEST_F(WidgetsTest, StepperButtonsStepClampAndReport) {
  struct Case {
    const char* name;
    double step, value, min, max;
    int decimals;
    double direction;
    double after;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"255 minus 20", 20, 255, 0, 255, 0, -1, 235, "235"},
      {"235 plus 20 stops at 255", 20, 235, 0, 255, 0, 1, 255, "255"},
      {"0 minus stops at 0", 20, 0, 0, 255, 0, -1, 0, "0"},
      {"two decimals", 0.5, 1, 0, 3, 2, 1, 1.5, "1.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = put(runtime::make<FlxUINumericStepper>(100, 200, c.step, c.value, c.min, c.max, c.decimals));
    step();
    // The sign of direction only picks the button; the size of the step was fixed at construction.
    const flixel::ui::FlxButton& button = c.direction < 0 ? *s->button_minus : *s->button_plus;
    clickAt(button.x + button.get_width() / 2, button.y + button.get_height() / 2);
    EXPECT_EQ(s->value, c.after);
    EXPECT_EQ(s->text_field->text, c.shown);
    ASSERT_EQ(screen().heard.size(), 1u);
    EXPECT_EQ(screen().heard[0].name, "change_numeric_stepper");
    EXPECT_EQ(screen().heard[0].sender, s.get());
    screen().heard.clear();
    // The next row puts its stepper at the same place, so this one must be gone or the click could
    // reach both.
    screen().remove(s.get());
    s->destroy();
  }
}

// The editors lay steppers out 60 px apart, and the chart editor's Song tab
// puts one at two stepper widths right of another with its label 100 px
// right: a stepper no wider than 55 keeps them apart, and its field shows a
// BPM with three decimals whole.
TEST_F(WidgetsTest, AStepperFitsTheEditorsSpacingAndShowsItsValueWhole) {
  auto s = put(runtime::make<FlxUINumericStepper>(10, 70, 1, 120, 1, 400, 3));
  step();
  // At 55 px wide, a spacing of 60 px still leaves 5 px between neighbours.
  EXPECT_LE(s->get_width(), 55);
  EXPECT_GE(s->get_width(), 45);
  EXPECT_LE(s->get_height(), s->text_field->get_height());
  EXPECT_EQ(s->text_field->text, "120.000");
  // The 4 px are room beyond the measured text, so "120.000" has to fit with a margin to spare.
  EXPECT_LE(s->text_field->textField->textWidth() + 4, s->text_field->get_width());
  // The buttons sit beside the field, inside the stepper, apart from each other.
  for (const flixel::ui::FlxButton* b : {s->button_plus.get(), s->button_minus.get()}) {
    EXPECT_GE(b->x, s->text_field->x + s->text_field->get_width());
    EXPECT_LE(b->x + b->get_width(), s->x + s->get_width());
  }
  // Y grows downwards, so plus is the upper button; the two may touch but not overlap.
  EXPECT_LE(s->button_plus->y + s->button_plus->get_height(), s->button_minus->y);
}

// A commit clamps to 0.1..30 and rounds to one decimal: 40 gives 30, 0 gives 0.1 and 7.25 gives
// 7.3. Text that yields no finite number ("abc", "nan", or "1e400", which is beyond a double)
// brings back the old 1.0 and raises nothing.
TEST_F(WidgetsTest, ATypedStepperValueCountsWhenCommitted) {
  struct Case {
    const char* typed;
    double value;
    const char* shown;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"40", 30, "30.0", true}, {"0", 0.1, "0.1", true}, {"abc", 1, "1.0", false},
      {"7.25", 7.3, "7.3", true}, {"1e400", 1, "1.0", false}, {"nan", 1, "1.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto s = put(runtime::make<FlxUINumericStepper>(100, 200, 0.1, 1, 0.1, 30, 1));
    EXPECT_EQ(s->text_field->text, "1.0");
    s->text_field->set_hasFocus(true);
    // set_text swaps the whole text without an input event of its own, so anything heard before
    // Enter would be the stepper reporting too early.
    s->text_field->set_text(c.typed);
    step();
    EXPECT_TRUE(events().empty());  // nothing while typing
    key(ENTER);
    step();
    EXPECT_EQ(s->value, c.value);
    EXPECT_EQ(s->text_field->text, c.shown);
    EXPECT_EQ(events(), c.reported ? std::vector<std::string>{"change_numeric_stepper"} : std::vector<std::string>{});
    screen().remove(s.get());
    s->destroy();
  }
}

// Losing focus commits just as Enter does: the 8 becomes the value and is reported once, with no
// key sent.
TEST_F(WidgetsTest, AStepperCommitsWhenItsFieldLosesTheKeyboard) {
  auto s = put(runtime::make<FlxUINumericStepper>(100, 200, 1, 5, 0, 10));
  s->text_field->set_hasFocus(true);
  step();
  s->text_field->set_text("8");
  s->text_field->set_hasFocus(false);
  step();
  EXPECT_EQ(s->value, 8);
  EXPECT_EQ(events(), std::vector<std::string>{"change_numeric_stepper"});
  s->set_value(3);  // in code
  step();
  EXPECT_TRUE(events().empty());
}

// The constructor clamps before it fills the field, so -5 in 0..10 shows "0" and 50 becomes 10. No
// frame is needed, hence neither stepper is put on the screen.
TEST_F(WidgetsTest, AStepperDefaultOutsideItsRangeIsClamped) {
  auto low = runtime::make<FlxUINumericStepper>(0, 0, 1, -5, 0, 10);
  auto high = runtime::make<FlxUINumericStepper>(0, 0, 1, 50, 0, 10);
  EXPECT_EQ(low->value, 0);
  EXPECT_EQ(low->text_field->text, "0");
  EXPECT_EQ(high->value, 10);
}

// The text goes "ab", "abc" after typing, "ab" after Backspace, then "b" once Home and Delete have
// removed the first letter. Home and Enter change no text, so five inputs give three events.
TEST_F(WidgetsTest, EachTypedChangeOfAFieldIsReported) {
  auto f = put(runtime::make<FlxUIInputText>(100, 400, 150, std::string("ab"), 8));
  f->set_hasFocus(true);
  type("c");
  key(BACKSPACE);
  key(HOME);
  key(DEL);
  key(ENTER);
  // Read before any step: the field reports while the key or text is being dispatched, not in a
  // later update.
  ASSERT_EQ(events(), (std::vector<std::string>{"change_input_text", "change_input_text", "change_input_text"}));
  EXPECT_EQ(f->text, "b");
  f->set_text("set in code");
  step();
  EXPECT_TRUE(events().empty());
}

TEST_F(WidgetsTest, ADraggedSliderWritesItsFieldBeforeTellingTheScreen) {
  auto target = runtime::makeAnon({{runtime::Symbol("playbackSpeed"), Dynamic(1.0)}});
  auto slider = put(runtime::make<FlxUISlider>(Dynamic(target), "playbackSpeed", 100, 300, 0.5, 3, 150));
  EXPECT_EQ(slider->name, "playbackSpeed");
  EXPECT_EQ(slider->nameLabel->text, "playbackSpeed");
  EXPECT_EQ(slider->value, 1);
  // Outside the slider's range of 0.5 to 3, so it can only survive if no event came.
  double fieldAtEvent = -1;
  screen().onEvent = [&](const std::string&) {
    // Reads the object and not the slider: if the screen were told first, this would still see the
    // old 1.0.
    fieldAtEvent = runtime::Reflect::field(Dynamic(target), "playbackSpeed").asFloat();
  };
  const double bodyY = slider->body->y + slider->body->get_height() / 2;
  // The body is 150 px wide for a range of 2.5, so 75 px along is 0.5 + 2.5 * 75 / 150 = 1.75. One
  // pixel is worth about 0.017, which makes the tolerance of 0.05 three pixels.
  moveTo(slider->body->x + 75, bodyY);
  step();
  press();
  EXPECT_NEAR(slider->value, 1.75, 0.05);
  EXPECT_EQ(fieldAtEvent, slider->value);
  ASSERT_EQ(screen().heard.size(), 1u);
  EXPECT_EQ(screen().heard[0].name, "change_slider");
  EXPECT_EQ(screen().heard[0].sender, slider.get());
  release();
  screen().heard.clear();
  target->set("playbackSpeed", Dynamic(2.5));  // the field moves the handle, silently
  step();
  EXPECT_EQ(slider->value, 2.5);
  EXPECT_TRUE(events().empty());
}

// The true makes each id the row's index as text, so "gf" in third place has the id "2"; the id
// checks below rely on it.
Ref<runtime::Array> labels(std::initializer_list<const char*> names) {
  std::vector<std::string> list(names.begin(), names.end());
  return FlxUIDropDownMenu::makeStrIdLabelArray(list, true);
}

TEST_F(WidgetsTest, DropDownRowsChooseAndCallBackWithTheirId) {
  std::vector<std::string> chosen;
  auto menu = put(runtime::make<FlxUIDropDownMenu>(400, 100, labels({"bf", "dad", "gf", "pico"}),
                                                    runtime::makeFunction([&](runtime::Args a) {
                                                      chosen.push_back(a[0].toString());
                                                      return Dynamic();
                                                    })));
  EXPECT_EQ(menu->get_selectedLabel(), "bf");
  EXPECT_EQ(menu->get_selectedId(), "0");
  menu->set_selectedLabel(std::string("nobody"));  // absent: the row stays
  EXPECT_EQ(menu->get_selectedLabel(), "bf");
  menu->set_selectedLabel(std::string("gf"));
  EXPECT_EQ(menu->get_selectedId(), "2");
  EXPECT_TRUE(chosen.empty());  // choosing in code calls nobody
  clickAt(410, 110);
  ASSERT_TRUE(menu->isOpen());
  // The header takes y 100 to 120 and the rows follow, 20 px each, so the third spans 160 to 180
  // and y = 170 is its middle.
  clickAt(410, 100 + 20 * 3 + 10);  // the third row
  EXPECT_EQ(chosen, std::vector<std::string>{"2"});
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(menu->header->text->text, "gf");
  clickAt(410, 110);
  clickAt(900, 600);  // a press elsewhere closes it
  EXPECT_FALSE(menu->isOpen());
  // The closing press chose nothing, so the earlier pick of "2" is still the only call.
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WidgetsTest, AnOpenListDrawsAboveWidgetsAddedBeforeIt) {
  // Sits exactly where the open list's second row will be: header at 100, first row at 120, second
  // at 140.
  auto box = put(runtime::make<FlxUICheckBox>(400, 140, "under the list"));
  auto menu = put(runtime::make<FlxUIDropDownMenu>(400, 100, labels({"a", "b", "c"})));
  menu->showList(true);
  step();
  // Drops the quads of earlier drawing, so that those read below come from this one draw.
  FlxG::camera->clearDrawStack();
  screen().draw();
  const auto quads = addontest::quadsOf(*FlxG::camera);
  // Finds the first quad with this position and source width. The box and the row share a corner,
  // so only the width tells them apart.
  auto firstAt = [&](double x, double y, double width) {
    for (size_t i = 0; i < quads.size(); ++i)
      if (quads[i].m[4] == x && quads[i].m[5] == y && quads[i].rect[2] == width) return int(i);
    return -1;
  };
  const int boxQuad = firstAt(400, 140, FlxUICheckBox::BOX_SIZE);
  const int rowQuad = firstAt(400, 140, menu->header->background->get_width());
  // Both must be found before their order means anything: a missing box would give -1, which is
  // below any row index and would pass the comparison.
  ASSERT_GE(boxQuad, 0);
  ASSERT_GE(rowQuad, 0);
  // Quads are drawn in list order, so the lower index lies beneath.
  EXPECT_LT(boxQuad, rowQuad);
  FlxG::camera->clearDrawStack();
}

// The choice follows the label, not the index, so "b" stays chosen while its id is worked out anew
// from the new rows. If the label is gone the first row takes over, and with no rows there is no
// selection and the panel has no height.
TEST_F(WidgetsTest, NewDropDownRowsKeepTheChosenLabelWhenTheyStillHaveIt) {
  auto menu = runtime::make<FlxUIDropDownMenu>(0, 0, labels({"a", "b", "c"}));
  menu->set_selectedLabel(std::string("b"));
  menu->setData(labels({"x", "b"}));
  EXPECT_EQ(menu->get_selectedLabel(), "b");
  EXPECT_EQ(menu->get_selectedId(), "1");
  menu->setData(labels({"y"}));
  EXPECT_EQ(menu->get_selectedLabel(), "y");
  menu->setData(labels({}));
  EXPECT_EQ(menu->get_selectedLabel(), std::nullopt);
  EXPECT_EQ(menu->getPanelHeight(), 0);
}

// Giving one field the keyboard takes it from the one that had it, whether by code or by a click,
// and a stepper's inner field takes part like any other. Typed text reaches only the holder.
TEST_F(WidgetsTest, OneFieldAtATimeHasTheKeyboard) {
  auto a = put(runtime::make<FlxUIInputText>(100, 400, 100, std::string("a"), 8));
  auto b = put(runtime::make<FlxUIInputText>(300, 400, 100, std::string("b"), 8));
  auto stepper = put(runtime::make<FlxUINumericStepper>(500, 400));
  a->set_hasFocus(true);
  b->set_hasFocus(true);
  EXPECT_FALSE(a->hasFocus);
  EXPECT_TRUE(b->hasFocus);
  type("x");
  EXPECT_EQ(a->text, "a");
  EXPECT_EQ(b->text, "bx");
  // Just inside the stepper's top left corner, which is where its text field lies.
  clickAt(505, 404);
  EXPECT_FALSE(b->hasFocus);
  EXPECT_TRUE(stepper->text_field->hasFocus);
  EXPECT_TRUE(flixel::text::FlxInputText::globalManager->get_isTyping());
  b->set_hasFocus(false);  // releasing one without the keyboard changes nothing
  EXPECT_TRUE(stepper->text_field->hasFocus);
  stepper->text_field->set_hasFocus(false);
  EXPECT_FALSE(flixel::text::FlxInputText::globalManager->get_isTyping());
}

// Caret positions count UTF-16 units: the note sign after "a" takes two, so the caret behind it is
// 3, and Backspace removes both units and leaves it at 1.
TEST_F(WidgetsTest, TheFieldsKeyTable) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    std::function<void()> act;
    std::string after;
    int caretAfter;
    size_t changes;
  };
  // A key pressed with Ctrl makes the field ignore the text that follows, or the "a" of Ctrl+A
  // would replace the selection it has just made. That is why rows that type after Ctrl+A first
  // send a plain X_KEY, which lets text in again.
  const std::vector<Case> cases = {
      {"backspace", "abc", 2, [] { key(BACKSPACE); }, "ac", 1, 1},
      {"backspace at 0", "abc", 0, [] { key(BACKSPACE); }, "abc", 0, 0},
      {"delete", "abc", 1, [] { key(DEL); }, "ac", 1, 1},
      {"delete at the end", "abc", 3, [] { key(DEL); }, "abc", 3, 0},
      {"home, end, left, right", "abc", 1, [] { key(END); key(LEFT); key(LEFT); key(RIGHT); }, "abc", 2, 0},
      {"left at 0", "abc", 0, [] { key(LEFT); }, "abc", 0, 0},
      {"shift types with the layout", "ab", 2, [] { key(A, Mod::LeftShift); type("A"); }, "abA", 3, 1},
      {"ctrl with a letter types nothing", "ab", 2, [] { key(A, Mod::LeftCtrl); type("a"); }, "ab", 2, 0},
      {"backslash types nothing", "ab", 1, [] { key(BACKSLASH); type("\\"); }, "ab", 1, 0},
      {"a pair stays whole", "a\xF0\x9F\x8E\xB5", 3, [] { key(BACKSPACE); }, "a", 1, 1},
      {"control characters are dropped", "ab", 2, [] { type("\t\x01"); }, "ab", 2, 0},
      // Ctrl+A selects the whole text: what comes next replaces it.
      {"ctrl+a then typing replaces the text", "Your New Week", 4,
       [] { key(A, Mod::LeftCtrl); key(X_KEY); type("x"); }, "x", 1, 1},
      {"ctrl+a then backspace empties", "Your New Week", 4, [] { key(A, Mod::LeftCtrl); key(BACKSPACE); }, "", 0, 1},
      {"ctrl+a then delete empties", "abc", 0, [] { key(A, Mod::RightCtrl); key(DEL); }, "", 0, 1},
      {"ctrl+a then left goes to the start", "abc", 2, [] { key(A, Mod::LeftCtrl); key(LEFT); type(""); }, "abc", 0, 0},
      {"ctrl+a then right goes to the end", "abc", 1, [] { key(A, Mod::LeftCtrl); key(RIGHT); }, "abc", 3, 0},
      {"ctrl+a then end drops the selection", "abc", 1, [] { key(A, Mod::LeftCtrl); key(END); key(X_KEY); type("d"); },
       "abcd", 4, 1},
      {"ctrl+a on an empty field", "", 0, [] { key(A, Mod::LeftCtrl); key(X_KEY); type("q"); }, "q", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = put(runtime::make<FlxUIInputText>(100, 400, 150, c.text, 8));
    f->set_hasFocus(true);
    // Set once the field has focus, so the action starts from the row's caret and not from
    // wherever focusing left it.
    f->set_caretIndex(c.caret);
    c.act();
    EXPECT_EQ(f->text, c.after);
    EXPECT_EQ(f->get_caretIndex(), c.caretAfter);
    // Caret moves and a Backspace at 0 must stay silent, and replacing a selection counts as one
    // change, not as a removal and an insertion.
    EXPECT_EQ(events().size(), c.changes);
    // Gives the keyboard back before the field is destroyed, so that the next row starts with no
    // field holding it.
    f->set_hasFocus(false);
    screen().remove(f.get());
    f->destroy();
  }
}

TEST_F(WidgetsTest, ADoubleClickSelectsTheWordUnderThePointer) {
  auto f = put(runtime::make<FlxUIInputText>(100, 400, 200, std::string("Your New Week"), 8));
  step();
  const auto n = f->getCharBoundaries(6);  // the "e" of "New"
  ASSERT_TRUE(n);
  // Character boundaries are relative to the field, so its position is added; the middle of the
  // glyph keeps the click clear of its neighbours.
  const double x = f->x + n->x + n->width / 2, y = f->y + n->y + n->height / 2;
  clickAt(x, y);
  EXPECT_TRUE(f->hasFocus);
  EXPECT_FALSE(f->hasSelection());
  // This press comes 51 ms after the last one and at the same spot, which makes the pair a double
  // click.
  clickAt(x, y);
  EXPECT_EQ(f->selectedText(), "New");
  // Sends the key as a keyboard would before its text; the text then replaces the selected word
  // alone.
  key(X_KEY);
  type("Old");
  EXPECT_EQ(f->text, "Your Old Week");
  EXPECT_FALSE(f->hasSelection());
  // Two quick presses at different places are two single clicks, and so
  // are two far apart in time.
  const auto w = f->getCharBoundaries(10);
  // Index 10 is the first "e" of "Week". "Old" is as long as "New", so the replacement has not
  // shifted it.
  ASSERT_TRUE(w);
  clickAt(x, y);
  clickAt(f->x + w->x + w->width / 2, y);
  EXPECT_FALSE(f->hasSelection());
  // 40 frames of 17 ms are 680 ms, long enough for the next press to start a new click.
  for (int i = 0; i < 40; ++i) step();
  clickAt(x, y);
  for (int i = 0; i < 40; ++i) step();
  clickAt(x, y);
  EXPECT_FALSE(f->hasSelection());
}

// At the length limit an insertion is refused without an event, so listeners never hear of a
// change that did not happen.
TEST_F(WidgetsTest, AFullFieldTakesNoInsertionAndAStrayCaretIsClamped) {
  auto f = put(runtime::make<FlxUIInputText>(100, 400, 150, std::string("abcd"), 8));
  f->maxLength = 4;
  f->set_hasFocus(true);
  type("e");
  EXPECT_EQ(f->text, "abcd");
  EXPECT_TRUE(events().empty());
  // Zero means no limit: the text may now grow past four characters.
  f->maxLength = 0;
  // The field is written directly, past the setter, so the clamp has to happen when it is used: 99
  // counts as 4, the end of "abcd".
  f->_caretIndex = 99;  // written past the end by a script
  type("e");
  EXPECT_EQ(f->text, "abcde");
  // Below zero counts as the start, so "s" goes in front and the caret ends up behind it, at 1.
  f->_caretIndex = -7;
  type("s");
  EXPECT_EQ(f->text, "sabcde");
  EXPECT_EQ(f->get_caretIndex(), 1);
}

TEST_F(WidgetsTest, TabsStretchShowOneGroupAndPassOnScrollAndCameras) {
  auto tabs = runtime::make<runtime::Array>();
  for (const char* n : {"Song", "Section", "Note"})
    tabs->items.emplace_back(runtime::makeAnon({{runtime::Symbol("name"), Dynamic(n)},
                                                {runtime::Symbol("label"), Dynamic(std::string(n) + "!")}}));
  auto menu = put(runtime::make<FlxUITabMenu>(nullptr, tabs, true));
  // Three stretched tabs share the 300 px, 100 each, so once the menu stands at x 640 the second
  // tab begins at 740.
  menu->resize(300, 400);
  menu->setPosition(640, 25);
  EXPECT_EQ(menu->tabs.size(), 3u);
  EXPECT_EQ(menu->tabs[1]->x, 740);
  EXPECT_EQ(menu->tabs[1]->get_width(), 100);
  EXPECT_EQ(menu->tabs[2]->get_text(), "Note!");
  EXPECT_EQ(menu->get_width(), 300);
  // Adds a group with one check box at (10, 10). Its name must equal a tab's name, not its label:
  // "Song", not "Song!".
  auto group = [&](const char* name) {
    auto g = runtime::make<FlxUI>(Dynamic(), Dynamic(menu));
    g->name = name;
    auto box = runtime::make<FlxUICheckBox>(10, 10, name);
    g->add(box.get());
    menu->addGroup(g.get());
    return box;
  };
  auto song = group("Song"), note = group("Note");
  // Positions inside a group count from the menu's left edge and from below the tab row, so x is
  // 640 + 10.
  EXPECT_EQ(song->x, 650);
  EXPECT_EQ(song->y, 25 + FlxUITabMenu::TAB_HEIGHT + 10);
  EXPECT_EQ(menu->get_selected_tab_id(), "Song");
  EXPECT_EQ(menu->getTabGroup("Song")->exists, true);
  EXPECT_EQ(menu->getTabGroup("Note")->exists, false);
  menu->set_selected_tab_id("Note");
  EXPECT_EQ(menu->get_selected_tab(), 2);
  EXPECT_EQ(menu->getTabGroup("Song")->exists, false);
  EXPECT_EQ(menu->getTabGroup("Note")->exists, true);
  // An unknown id leaves the selection alone, so "Note", index 2, stays in front.
  menu->set_selected_tab_id("Missing");
  EXPECT_EQ(menu->get_selected_tab(), 2);
  clickAt(650, 35);  // the first tab
  EXPECT_EQ(menu->get_selected_tab_id(), "Song");

  menu->set_color(0xFF66A3FF);
  EXPECT_EQ(menu->back->color, 0xFF66A3FFu);
  EXPECT_EQ(menu->tabs[0]->color, 0xFF66A3FFu);
  EXPECT_EQ(song->box->color, 0xFFFFFFFFu);  // the widgets keep their look

  // "Song" is in front now, so the checks on note show that scroll and cameras also reach the
  // parts of a group that is not showing.
  menu->scrollFactor->set(0, 0);
  EXPECT_EQ(note->box->scrollFactor->x, 0);
  auto hud = runtime::make<flixel::FlxCamera>();
  flixel::CameraList cameras{hud};
  menu->set_cameras(&cameras);
  ASSERT_TRUE(note->label->getCameras());
  EXPECT_EQ(note->label->getCameras()->front(), hud);
  // Showing the menu must not bring every group back to life; "Note" stays out because "Song" is
  // selected.
  menu->set_visible(true);  // showing the menu again keeps one tab
  EXPECT_EQ(menu->getTabGroup("Note")->exists, false);
}

// The two errors are caught separately, so a failing callback does not keep the event from the
// screen. Each report starts with the widget's name, which is why the box is given one.
TEST_F(WidgetsTest, ErrorsOfCallbacksAndOfTheScreenGoToTheReporter) {
  auto box = put(runtime::make<FlxUICheckBox>(100, 100, "Faulty", 100));
  box->name = "faulty_box";
  box->callback = runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("callback broke"); });
  screen().onEvent = [](const std::string&) { throw runtime::Error("screen broke"); };
  EXPECT_NO_THROW(clickAt(108, 108));
  EXPECT_EQ(reports, (std::vector<std::string>{"faulty_box: callback broke", "faulty_box: screen broke"}));
  // The flip came before the callback, so the error does not undo it.
  EXPECT_TRUE(box->checked);
  EXPECT_TRUE(running->errors.empty());  // the frame went on
}

}  // namespace
}  // namespace kittest
