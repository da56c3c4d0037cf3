/*
 * Exercises watch rows by building a row over a value, pulling that value into its text cell with
 * updateValue(), and sending made-up key, mouse and focus events to the cell. Results are read
 * back from the cell's text, the watched field and the enabled flag of the game keyboard. An edit
 * runs in one direction: a mouse release starts it and turns the game keyboard off, Enter converts
 * the text by the watched type and writes it to the field, and leaving the edit turns the keyboard
 * on again. The WatchRows fixture supplies a new game and a new watched object per test, while
 * later tests create rows, windows and profiles by their registered names.
 */
#include "flixel/system/debug/watch/WatchEntry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/GameProbe.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/console/ConsoleUtil.h"
#include "flixel/system/debug/watch/EditableTextField.h"
#include "flixel/system/debug/watch/Tracker.h"
#include "flixel/system/debug/watch/TrackerProfile.h"
#include "flixel/system/debug/watch/Watch.h"
#include "flixel/system/debug/watch/WatchBase.h"
#include "flixel/system/debug/watch/WatchEntryData.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "platform/display/PointerRouter.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::watch::EditableTextField;
using flixel::system::debug::watch::WatchEntry;
using flixel::system::debug::watch::WatchEntryData;
using platform::display::Event;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

// Looks the enum up once and keeps the pointer. The order of the names sets the indexes, so
// value(0) is FIRST and value(1) is MIDDLE, and the stepping test depends on that order when it
// wraps from FIRST to LAST.
const runtime::EnumInfo* modeEnum() {
  static const runtime::EnumInfo* info = [] {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("watchfixture.Mode");
    // Constructors are added only to an enum that has none, so one that is already filled does not
    // get the three names twice.
    if (e->constructors().empty())
      for (const char* name : {"FIRST", "MIDDLE", "LAST"}) e->addConstructor(Symbol(name), 0);
    return e;
  }();
  return info;
}

// One field of every kind a cell converts to, and a field whose setter
// refuses every value.
class Watched : public runtime::Object {
  RUNTIME_OBJECT(Watched)
 public:
  int32_t count = 3;
  double speed = 1.5;
  bool flag = true;
  std::string label = "abc";
  Dynamic mode;
  Dynamic get_stubborn() const { return Dynamic(1); }
  // Raises on the write that follows Enter, which lets a test check that a failed submit still
  // ends the edit. The getter keeps working, so a row on this field can be built and refreshed.
  Dynamic set_stubborn(const Dynamic&) { throw runtime::Error("refused"); }
  void construct() { mode = Dynamic(modeEnum()->value(0)); }
};

// Rows reach their fields by name through reflection, so a member has to be listed here to be
// watched. "stubborn" is a property, which sends reads and writes through its two accessors.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Watched>("watchfixture.Watched")
      .constructor<>()
      .field("count", &Watched::count)
      .field("speed", &Watched::speed)
      .field("flag", &Watched::flag)
      .field("label", &Watched::label)
      .field("mode", &Watched::mode)
      .property("stubborn", &Watched::get_stubborn, &Watched::set_stubborn);
}

class WatchRows : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    flixel::system::FlxAssets::registerDefaultFonts();  // names are measured
    watched = runtime::make<Watched>();
  }
  void TearDown() override {
    // Precision and the keyboard flag are reached through FlxG, so they are put back while the
    // game still exists. One test leaves the precision at 2, and a test that stops in the middle
    // of an edit would leave the keyboard off.
    FlxG::debugger->precision = 3;
    if (FlxG::keys) FlxG::keys->enabled = true;
    game.reset();
  }

  // Builds a row on the current `watched` object, so a test that replaces the object has to call
  // this again. The refresh is needed because a new row's value cell is empty until its first
  // update. With no display name the row makes up its own from the class and the field.
  Ref<WatchEntry> field(const char* name, const Dynamic& displayName = {}) {
    auto entry = runtime::make<WatchEntry>(displayName, WatchEntryData::field(Dynamic(watched), name));
    entry->updateValue();
    return entry;
  }
  // Dispatches straight to the cell, with no need for keyboard focus. The codes used below are 13
  // for Enter, 27 for Escape, 38 for Up and 40 for Down. Stepping listens to keyDown, while Enter
  // and Escape act on keyUp, so the event type matters.
  static void key(EditableTextField& cell, const char* type, uint32_t code, bool shift = false, bool alt = false) {
    Event event(type, true);
    event.keyCode = code;
    event.shiftKey = shift;
    event.altKey = alt;
    cell.dispatchEvent(event);
  }
  // The release alone starts an edit on a cell that allows it; no press has to come first.
  static void release(EditableTextField& cell) {
    Event event("mouseUp", true);
    cell.dispatchEvent(event);
  }
  // Replaces the whole text at once and then submits it with Enter. The cell does not have to be
  // in editing mode for this, which the bare cells at the end of the Enter test make use of.
  static void type(EditableTextField& cell, const std::string& text) {
    cell.set_text(text);
    key(cell, "keyUp", 13);
  }

  std::unique_ptr<probe::Game> game;
  Ref<Watched> watched;
};

TEST_F(WatchRows, EachKindHasItsColourNameAndEditability) {
  auto sprite = runtime::make<flixel::FlxSprite>(0, 0);
  auto onSprite = runtime::make<WatchEntry>(Dynamic(), WatchEntryData::field(Dynamic(sprite), "x"));
  EXPECT_EQ(onSprite->nameText->get_text(), "FlxSprite.x");
  EXPECT_EQ(onSprite->displayName.toString(), "FlxSprite.x");
  auto named = runtime::make<WatchEntry>(Dynamic("where"), WatchEntryData::field(Dynamic(sprite), "x"));
  EXPECT_EQ(named->nameText->get_text(), "where");

  // The console needs its parser set up before parseCommand can turn the text into an expression.
  flixel::system::debug::console::ConsoleUtil::init();
  auto parsed = flixel::system::debug::console::ConsoleUtil::parseCommand("1 + 1");
  auto fn = runtime::makeFunction([](runtime::Args) { return Dynamic(2); });
  struct Case {
    const char* label;
    Ref<runtime::EnumValue> data;
    uint32_t color;
    bool editable;
    const char* name;
  } cases[] = {
      {"field", WatchEntryData::field(Dynamic(sprite), "x"), 0xFFFFFF, true, "FlxSprite.x"},
      {"quick", WatchEntryData::quick("v"), 0xA5F1ED, false, ""},
      {"expression", WatchEntryData::expression("1 + 1", parsed), 0xC4FE83, false, "1 + 1"},
      {"function", WatchEntryData::function(fn), 0xF1A5A5, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto entry = runtime::make<WatchEntry>(Dynamic(), c.data);
    EXPECT_EQ(entry->getTextColor(), c.color);
    // An unset colour reads as 0, which matches none of the expected colours, so a missing format
    // fails here too.
    EXPECT_EQ(entry->defaultFormat->color.value_or(0), c.color);
    EXPECT_EQ(entry->canEdit(), c.editable);
    EXPECT_EQ(entry->valueText->allowEditing, c.editable);
    // Only a field row gets a format for editing, because only a field can be written back.
    EXPECT_EQ(entry->valueText->editFormat.has_value(), c.editable);
    EXPECT_EQ(entry->nameText->get_text(), c.name);
    EXPECT_EQ(entry->valueText->get_text(), "") << "empty until the first update";
    // The same release goes to all four kinds of row: it has to open the field row for editing and
    // leave the other three alone.
    release(*entry->valueText);
    EXPECT_EQ(entry->valueText->isEditing, c.editable);
    // Ends the edit that the field row has just begun, so the game keyboard is not left off for
    // the next case.
    entry->valueText->setIsEditing(false);
  }
}

TEST_F(WatchRows, ExpressionsAndFunctionsAreEvaluatedAtEveryRead) {
  flixel::system::debug::console::ConsoleUtil::init();
  // The console knows this object as "holder", and the expression is parsed just once. Changing n
  // from 1 to 7 later shows up at the next update because the parsed form is evaluated again.
  auto holder = runtime::makeAnon({{Symbol("n"), Dynamic(1)}});
  flixel::system::debug::console::ConsoleUtil::registerObject("holder", Dynamic(holder));
  auto expression = runtime::make<WatchEntry>(
      Dynamic(), WatchEntryData::expression("holder.n", flixel::system::debug::console::ConsoleUtil::parseCommand("holder.n")));
  int calls = 0;
  auto function = runtime::make<WatchEntry>(
      Dynamic(), WatchEntryData::function(runtime::makeFunction([&](runtime::Args) { return Dynamic(++calls); })));
  expression->updateValue();
  function->updateValue();
  EXPECT_EQ(expression->valueText->get_text(), "1");
  EXPECT_EQ(function->valueText->get_text(), "2");  // the first read was the row's own
  holder->set(Symbol("n"), Dynamic(7));
  expression->updateValue();
  function->updateValue();
  EXPECT_EQ(expression->valueText->get_text(), "7");
  EXPECT_EQ(function->valueText->get_text(), "3");
  // An expression that raises passes the error on.
  auto failing = runtime::make<WatchEntry>(
      Dynamic("f"), WatchEntryData::quick("x"));
  // The failing expression is put in after the row is made. A row already reads its data once
  // during construction, so the error would otherwise come up there, outside EXPECT_THROW.
  failing->data = WatchEntryData::expression("nothing.n", flixel::system::debug::console::ConsoleUtil::parseCommand("nothing.n"));
  EXPECT_THROW(failing->updateValue(), runtime::Error);
  // Both are static and would carry what this test set up in them past its end.
  flixel::system::debug::console::ConsoleUtil::interp = nullptr;
  flixel::system::debug::console::ConsoleUtil::parser = nullptr;
}

TEST_F(WatchRows, ValuesAreRoundedToTheDebuggerPrecision) {
  // Rounding applies to numbers only and adds no zeros: 3.14159 gives 3.142 at precision 3 and 3.1
  // at precision 1, but 5 stays 5. Null, text and booleans are printed as they are.
  struct Case {
    Dynamic value;
    int precision;
    const char* shown;
  } cases[] = {
      {Dynamic(3.14159), 3, "3.142"}, {Dynamic(5), 3, "5"},   {Dynamic(), 3, "null"},
      {Dynamic(3.14159), 1, "3.1"},   {Dynamic("t"), 3, "t"}, {Dynamic(true), 3, "true"},
  };
  for (const auto& c : cases) {
    FlxG::debugger->precision = c.precision;
    EXPECT_EQ(WatchEntry::formatValue(c.value), c.shown);
  }
  // A name the object does not have is no error; the row reads null and shows it as a word.
  auto missing = field("noSuchField");
  EXPECT_EQ(missing->valueText->get_text(), "null");
}

TEST_F(WatchRows, UpAndDownStepByTheWatchedType) {
  FlxG::debugger->precision = 2;
  // For numbers Up adds and Down subtracts 1, or 10 with Shift, or 0.1 with Alt: 1.5 becomes 11.5
  // with Shift and Up, and 1.6 with Alt and Up. A flag flips on either key. An enum moves one name
  // and wraps at both ends, and unknown text goes to the first name on Up. In a string the keys
  // only move the caret, Up to the start and Down to the end.
  struct Case {
    const char* field;
    const char* text;  // shown before the key
    uint32_t code;
    bool shift, alt;
    const char* after;
    int caret;  // -1: the end
  } cases[] = {
      {"flag", "true", 38, false, false, "false", -1},
      {"flag", "false", 40, false, false, "true", -1},
      {"label", "abc", 38, false, false, "abc", 0},
      {"label", "abc", 40, false, false, "abc", -1},
      {"speed", "1.5", 38, true, false, "11.5", -1},
      {"speed", "1.5", 38, false, true, "1.6", -1},
      {"speed", "1.5", 38, true, true, "11.5", -1},  // Shift wins
      {"speed", "1.5", 40, false, false, "0.5", -1},
      {"speed", "abc", 38, false, false, "abc", -1},  // no number: unchanged
      {"count", "3", 38, false, true, "3.1", -1},
      {"mode", "FIRST", 40, false, false, "LAST", -1},
      {"mode", "LAST", 38, false, false, "FIRST", -1},
      {"mode", "FIRST", 38, false, false, "MIDDLE", -1},
      {"mode", "nonsense", 38, false, false, "FIRST", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text + " " + std::to_string(c.code));
    auto entry = field(c.field);
    auto& cell = *entry->valueText;
    cell.set_text(c.text);
    // Starts with a selection away from both ends of the text, so the caret checks below fail if
    // the key leaves it where it was.
    cell.setSelection(1, 2);
    key(cell, "keyDown", c.code, c.shift, c.alt);
    EXPECT_EQ(cell.get_text(), c.after);
    // The end is measured on the new text, since a step can change its length, as from "true" to
    // "false".
    const int caret = c.caret < 0 ? cell.length() : c.caret;
    EXPECT_EQ(cell.selectionBeginIndex(), caret);
    EXPECT_EQ(cell.selectionEndIndex(), caret);
    EXPECT_FALSE(cell.isEditing) << "stepping does not start editing";
  }
}

TEST_F(WatchRows, EnterConvertsTheTextByTheWatchedTypeAndSubmits) {
  // Six hex digits after # or 0x are read as a colour with full alpha added in front: "#FF0000"
  // becomes 0xFFFF0000, which is -65536 in a signed 32-bit field. Other numbers lose their
  // fraction in an integer field, so 12.9 is stored as 12.
  struct Case {
    const char* field;
    const char* typed;
    Dynamic expected;
  } cases[] = {
      {"count", "#FF0000", Dynamic(int32_t(0xFFFF0000))},
      {"count", "0x00FF00", Dynamic(int32_t(0xFF00FF00))},
      {"count", "12", Dynamic(12)},
      {"count", "12.9", Dynamic(12)},
      {"count", "none", Dynamic(0)},  // no number: null, which an integer field takes as 0
      {"speed", "2.25", Dynamic(2.25)},
      {"flag", "false", Dynamic(false)},
      {"label", "typed", Dynamic("typed")},
      {"mode", "MIDDLE", Dynamic(modeEnum()->value(1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    // A new object per case keeps a value written by an earlier case from passing for this one's
    // result. The row is made after it, because it binds to the object it is given.
    watched = runtime::make<Watched>();
    auto entry = field(c.field);
    release(*entry->valueText);
    ASSERT_TRUE(entry->valueText->isEditing);
    type(*entry->valueText, c.typed);
    EXPECT_EQ(runtime::Reflect::field(Dynamic(watched), Symbol(c.field)), c.expected);
    EXPECT_FALSE(entry->valueText->isEditing);
    EXPECT_TRUE(FlxG::keys->enabled);
  }
  // The submitted value itself, before any field takes it.
  std::vector<Dynamic> got;
  // Takes the place of a row's own submit handler and records the converted value. Going through a
  // field would hide the difference, because an integer field turns null into 0.
  auto probe = runtime::makeFunction([&](runtime::Args a) {
    got.push_back(a[0]);
    return Dynamic();
  });
  // The sample only supplies the type that the text is converted to. Text that does not fit gives
  // null for an integer or an enum and NaN for a float, while a boolean cell hands the text on
  // unchanged.
  for (auto [sample, typed] : {std::pair<Dynamic, const char*>{Dynamic(1), "#nope"}, {Dynamic(1), "x"},
                               {Dynamic(1.5), "x"}, {Dynamic(modeEnum()->value(0)), "NOPE"},
                               {Dynamic(true), "maybe"}}) {
    auto cell = runtime::make<EditableTextField>(true, platform::text::TextFormat{}, probe, runtime::Type::typeOfValue(sample));
    type(*cell, typed);
  }
  // Stops here if a cell did not submit, since the checks below index into the list.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_TRUE(got[0].isNull());
  EXPECT_TRUE(got[1].isNull());
  EXPECT_TRUE(std::isnan(got[2].asFloat()));
  EXPECT_TRUE(got[3].isNull());
  EXPECT_EQ(got[4].toString(), "maybe");
}

TEST_F(WatchRows, EditingTurnsTheGameKeyboardOffAndEveryWayOutBackOn) {
  enum class Leave { Escape, FocusOut, Enter, SubmitRaises, DestroyCell, DestroyRow };
  // Each way of leaving starts from the same open edit with "99" typed over a count of 3, so the
  // checks after the switch can be shared.
  for (Leave how : {Leave::Escape, Leave::FocusOut, Leave::Enter, Leave::SubmitRaises, Leave::DestroyCell,
                    Leave::DestroyRow}) {
    SCOPED_TRACE(int(how));
    watched = runtime::make<Watched>();
    // The refusing field makes Enter raise inside the submit. The error must not come out of the
    // dispatch, and the edit has to end all the same.
    auto entry = field(how == Leave::SubmitRaises ? "stubborn" : "count");
    // A reference of its own, because destroying the row clears its valueText and the cell is
    // still examined afterwards.
    auto cell = entry->valueText;
    release(*cell);
    EXPECT_TRUE(cell->isEditing);
    EXPECT_FALSE(FlxG::keys->enabled);
    EXPECT_EQ(cell->type, platform::text::TextFieldType::INPUT);
    EXPECT_TRUE(cell->background);
    // The fallback differs from the expected colour, so an unset colour fails instead of passing
    // as black.
    EXPECT_EQ(cell->defaultTextFormat.color.value_or(1), 0x000000u);
    cell->set_text("99");
    entry->updateValue();
    EXPECT_EQ(cell->get_text(), "99") << "typing is never overwritten";
    switch (how) {
      case Leave::Escape: key(*cell, "keyUp", 27); break;
      case Leave::FocusOut: {
        Event lost("focusOut", true);
        cell->dispatchEvent(lost);
        break;
      }
      case Leave::Enter:
      case Leave::SubmitRaises: key(*cell, "keyUp", 13); break;
      case Leave::DestroyCell: cell->destroy(); break;
      case Leave::DestroyRow: entry->destroy(); break;
    }
    EXPECT_FALSE(cell->isEditing);
    EXPECT_TRUE(FlxG::keys->enabled);
    // Only Enter may write. On the other ways out the typed 99 is dropped and count keeps its 3;
    // in the refused submit the edited field is not count at all.
    EXPECT_EQ(watched->count, how == Leave::Enter ? 99 : 3);
    // These two ways out leave a living cell that has submitted nothing, so its plain look must be
    // back. The abandoned text stays until a refresh, which is allowed again now that the edit is
    // over.
    if (how == Leave::Escape || how == Leave::FocusOut) {
      EXPECT_EQ(cell->type, platform::text::TextFieldType::DYNAMIC);
      EXPECT_FALSE(cell->background);
      EXPECT_EQ(cell->defaultTextFormat.color.value_or(0), 0xFFFFFFu);
      EXPECT_EQ(cell->get_text(), "99") << "kept until the next update";
      entry->updateValue();
      EXPECT_EQ(cell->get_text(), "3");
    }
  }
  // A destroyed cell hears nothing more.
  auto entry = field("count");
  auto cell = entry->valueText;
  cell->destroy();
  // The same release that would open a living cell must neither start an edit nor turn the game
  // keyboard off, as nothing would be left to turn it on again.
  release(*cell);
  EXPECT_FALSE(cell->isEditing);
  EXPECT_TRUE(FlxG::keys->enabled);
}

TEST_F(WatchRows, NamesAreCutAndTheRowIsLaidOutByItsOwner) {
  // Sixty wide letters need more room than a name may take, so the width stops at the limit. A
  // short name gets its measured text plus the gutter.
  auto entry = field("count", Dynamic(std::string(60, 'W')));
  EXPECT_DOUBLE_EQ(entry->nameText->get_width(), WatchEntry::MAX_NAME_WIDTH);
  auto shortName = field("count", Dynamic("n"));
  EXPECT_DOUBLE_EQ(shortName->nameText->get_width(), shortName->nameText->textWidth() + WatchEntry::GUTTER);
  EXPECT_DOUBLE_EQ(entry->nameText->get_height(), WatchEntry::TEXT_HEIGHT);
  EXPECT_DOUBLE_EQ(entry->valueText->get_height(), WatchEntry::TEXT_HEIGHT);

  // The owner passes the name width and the full row width. With a button 10 wide, the value
  // starts at 84 and is 202 wide, so it ends at 286, exactly where the button begins, and 4 are
  // left at the right edge.
  entry->updateSize(80, 300);
  const double button = entry->removeButton->get_width();
  EXPECT_DOUBLE_EQ(entry->nameText->get_width(), 80);
  EXPECT_DOUBLE_EQ(entry->valueText->x, 84);
  EXPECT_DOUBLE_EQ(entry->valueText->get_width(), 300 - button - 4 - 80 - 4);
  EXPECT_DOUBLE_EQ(entry->removeButton->x, 300 - button - 4);
  EXPECT_DOUBLE_EQ(entry->removeButton->alpha, 0.3);
  EXPECT_DOUBLE_EQ(entry->removeButton->y, (WatchEntry::TEXT_HEIGHT - entry->removeButton->get_height()) / 2);
  // The minimum covers the value text and the button only; the name's width is not part of it.
  EXPECT_DOUBLE_EQ(entry->getMinWidth(), entry->valueText->textWidth() + 12 + button);
}

TEST_F(WatchRows, TheRemoveButtonDispatchesOnRemoveAndDestroyLetsGoOfTheCells) {
  auto root = runtime::make<platform::display::Sprite>();
  root->setStageRoot(true);
  // The router finds its target by position, so this click also proves that the button can be hit
  // where updateSize put it.
  platform::display::PointerRouter router(root.get());
  auto entry = field("count");
  root->addChild(entry.get());
  entry->updateSize(60, 200);
  int removed = 0;
  entry->onRemove->add(runtime::makeFunction([&](runtime::Args) {
    ++removed;
    return Dynamic();
  }));
  // The row is added to the root without being moved, so the button's own position can be used as
  // a root position. Three pixels in lands inside its edge.
  const double bx = entry->removeButton->x + 3, by = entry->removeButton->y + 3;
  router.mouseMove(bx, by);
  router.mouseDown(bx, by);
  router.mouseUp(bx, by);
  EXPECT_EQ(removed, 1);

  // Both are kept here because destroy() clears the row's pointer to the button, and the signal
  // must be compared with what the row holds afterwards.
  auto button = entry->removeButton;
  auto signal = entry->onRemove;
  entry->destroy();
  EXPECT_FALSE(entry->nameText);
  EXPECT_FALSE(entry->valueText);
  EXPECT_FALSE(entry->removeButton);
  EXPECT_EQ(signal->numHandlers(), 0u);
  EXPECT_EQ(entry->onRemove.get(), signal.get()) << "the signal itself stays";
  EXPECT_EQ(button->parent(), entry.get()) << "the button is left where it is";
  // The one child left is the button; both text cells have been taken off the row.
  EXPECT_EQ(entry->numChildren(), 1);
}

TEST_F(WatchRows, RowsAndWindowsAreMadeByName) {
  const runtime::EnumInfo* data = runtime::Type::resolveEnum("flixel.system.debug.watch.WatchEntryData");
  ASSERT_EQ(data, WatchEntryData::info());
  EXPECT_EQ(runtime::Type::getEnumConstructs(data), (std::vector<std::string>{"FIELD", "QUICK", "EXPRESSION", "FUNCTION"}));
  EXPECT_THROW(runtime::Type::createEnum(data, "NOPE"), runtime::Error);
  // QUICK exists but needs a value, so naming it without arguments raises just as an unknown name
  // does.
  EXPECT_THROW(runtime::Type::createEnum(data, "QUICK"), runtime::Error);
  const Dynamic quickArgs[] = {Dynamic("v")};
  Dynamic quick = runtime::Type::createEnum(data, "QUICK", quickArgs);
  const Dynamic rowArgs[] = {Dynamic("shown"), quick};
  Dynamic row = runtime::Type::createInstance(runtime::Type::resolveClass("flixel.system.debug.watch.WatchEntry"), rowArgs);
  ASSERT_TRUE(row.as<WatchEntry>());
  // Called by name as well, so the method has to be registered and not only present in the class.
  runtime::Reflect::callMethod(row, runtime::Reflect::field(row, Symbol("updateValue")), {});
  EXPECT_EQ(row.as<WatchEntry>()->valueText->get_text(), "v");
  EXPECT_EQ(runtime::Reflect::field(Dynamic(runtime::Type::resolveClass("flixel.system.debug.watch.WatchEntry")),
                                    Symbol("MAX_NAME_WIDTH")).asInt(), 125);

  const runtime::ClassInfo* window = runtime::Type::resolveClass("flixel.system.debug.Window");
  for (const char* name : {"flixel.system.debug.watch.WatchBase", "flixel.system.debug.watch.Watch",
                           "flixel.system.debug.watch.Tracker"}) {
    SCOPED_TRACE(name);
    const Dynamic args[] = {Dynamic("Tracked"), Dynamic(), Dynamic(220), Dynamic(140), Dynamic(), Dynamic(), Dynamic(true)};
    Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(name), args);
    auto* w = made.as<flixel::system::debug::Window>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(runtime::Type::isOfType(made, window));
    EXPECT_EQ(w->_width, 220);
    EXPECT_EQ(w->_height, 140);
    EXPECT_EQ(w->_title->get_text(), "Tracked");
    // Compared with a plain window built alike, not with a fixed number, so the test holds if
    // windows gain parts. What it pins is that the three subclasses add no children of their own
    // when made.
    EXPECT_EQ(w->numChildren(), runtime::make<flixel::system::debug::Window>("Tracked", nullptr, 220, 140, true,
                                                                            std::nullopt, true)->numChildren());
  }
}

TEST(TrackerProfile, PrintsItsArraysAndKeepsThemAsGiven) {
  using flixel::system::debug::watch::TrackerProfile;
  auto empty = runtime::make<TrackerProfile>(Dynamic(runtime::Type::resolveClass("flixel.FlxSprite")));
  // A missing array prints as null, which keeps it apart from an empty one.
  EXPECT_EQ(empty->toString(), "(variables: null | extensions: null)");
  auto variables = runtime::makeArray({Dynamic("x")});
  const Dynamic args[] = {Dynamic(runtime::Type::resolveClass("flixel.FlxSprite")), Dynamic(variables), Dynamic()};
  Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("flixel.system.debug.watch.TrackerProfile"), args);
  auto* profile = made.as<TrackerProfile>();
  ASSERT_TRUE(profile);
  // Pushed after the profile was made. The profile holds this very array and not a copy, so the
  // new name shows in its text.
  variables->push(Dynamic("y"));
  EXPECT_EQ(profile->variables.get(), variables.get());
  EXPECT_EQ(profile->toString(), "(variables: [x,y] | extensions: null)");
}

}  // namespace
