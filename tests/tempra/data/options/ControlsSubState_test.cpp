/*
 * Drives the key binding menu the way a player would: moving over its rows, switching between the
 * two key columns, waiting for a key, resetting and leaving. A binding travels from a key press
 * into ClientPrefs::keyBinds, from there into the key texts, and on leaving into player one's
 * controls and the volume keys. The selected row and column are static members of the menu, so
 * they outlast it and the fixture puts them back around each test. Trace output is caught by the
 * fixture too, because a rebind is expected to print one line.
 */
#include "tempra/data/options/ControlsSubState.h"

#include <gtest/gtest.h>

#include <map>

#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/options/OptionsFixture.h"

namespace {

using namespace options_test;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::options::AttachedControlText;
using tempra::data::options::ControlsSubState;
using tempra::data::options::ControlText;

// The first two are key codes; the others are row indexes in the full list, which counts headers
// and spacers. The list has 27 rows, so the reset row at 26 is the last.
constexpr int kJ = 74, kK = 75, kFirstRow = 1, kMute = 18, kResetRow = 26;

class ControlsSubStateTest : public OptionsTest {
 protected:
  // A selected row of -1 stands for a menu that hasn't been opened yet, from which the first
  // opening moves to row 1. The default keys are loaded if no earlier test has done so, since the
  // reset test compares against them.
  void SetUp() override {
    OptionsTest::SetUp();
    ControlsSubState::curSelected = -1;
    ControlsSubState::curAlt = false;
    if (!ClientPrefs::defaultKeys) ClientPrefs::loadDefaultKeys();
    previousTrace_ = runtime::Trace::function();
    runtime::Trace::setFunction(
        [this](const Dynamic& value, const runtime::PosInfos*) { traces.push_back(value.toString()); });
  }
  // The trace function captures this fixture, so the former one must be back in place before the
  // fixture goes away.
  void TearDown() override {
    runtime::Trace::setFunction(previousTrace_);
    ControlsSubState::curSelected = -1;
    ControlsSubState::curAlt = false;
    OptionsTest::TearDown();
  }
  ControlsSubState* openMenu() { return open(runtime::make<ControlsSubState>()); }
  // Past the frames that ignore Accept, with the opening sound stopped.
  ControlsSubState* openSettled() {
    ControlsSubState* menu = openMenu();
    frames(6);
    stopSounds();
    return menu;
  }
  // Down wraps at the end, so rows above the selection are reached as well. The row must be
  // selectable: headers and spacers are skipped, and waiting for one would loop without end.
  void select(ControlsSubState* menu, int row) {
    while (ControlsSubState::curSelected != row) press(kDown);
    frame();
    stopSounds();
    (void)menu;
  }
  // Accept on the selected row, then `key` while the menu waits.
  void rebind(int key) {
    press(kEnter);
    // Separates the Enter that starts the wait from the key that is meant to end it.
    frame();
    press(key);
    frame();
  }
  // The keys of one control in slot order, first column then second, with -1 for an empty slot. A
  // control without an array gives an empty vector.
  static std::vector<int> keysOf(const std::string& control) {
    std::vector<int> out;
    if (runtime::Array* list = ClientPrefs::keyBinds->get(Dynamic(control)).asArray())
      for (const Dynamic& key : list->items) out.push_back(key.asInt());
    return out;
  }
  // The bindings in name order, for comparing maps whose order is not kept.
  static std::map<std::string, std::vector<int>> bindings(const Ref<runtime::StringMap>& map) {
    // Expects an array for each control, unlike keysOf(). A control with an empty array gets no
    // entry, because the result is touched just once per key.
    std::map<std::string, std::vector<int>> out;
    for (const auto& [control, keys] : map->entries)
      for (const Dynamic& key : keys.asArray()->items) out[control].push_back(key.asInt());
    return out;
  }
  static ControlText* row(ControlsSubState* menu, size_t i) {
    return dynamic_cast<ControlText*>(menu->grpOptions->members.at(i).get());
  }

  std::vector<std::string> traces;

 private:
  runtime::Trace::Function previousTrace_;
};

TEST_F(ControlsSubStateTest, TheFirstOpeningSelectsLeftUnderNotesWithKeysBesideEveryBinding) {
  // Both slots of the last binding are emptied before the menu opens, so that its key text, index
  // 16, has to show the placeholder "---".
  ClientPrefs::keyBinds->set(Dynamic("debug_2"), Dynamic(runtime::makeArray({Dynamic(-1), Dynamic(-1)})));
  ControlsSubState* menu = openMenu();
  EXPECT_EQ(playing("scrollMenu"), 1);
  ASSERT_EQ(menu->grpOptions->members.size(), 27u);
  EXPECT_EQ(row(menu, 26)->get_text(), "Reset to Default Keys");
  EXPECT_EQ(ControlsSubState::curSelected, kFirstRow);
  EXPECT_FALSE(ControlsSubState::curAlt);
  ASSERT_EQ(menu->grpInputs.size(), 17u);
  ASSERT_EQ(menu->grpInputsAlt.size(), 17u);
  // Key texts take their place from the row they track during an update. Rows stand at x 500, so
  // 700 and 850 are offsets of 200 and 350.
  frame();
  for (size_t i = 0; i < 17; ++i) {
    auto* tracked = static_cast<ControlText*>(menu->grpInputs[i]->get_sprTracker());
    EXPECT_DOUBLE_EQ(menu->grpInputs[i]->x, 700) << i;
    EXPECT_DOUBLE_EQ(menu->grpInputsAlt[i]->x, 850) << i;
    EXPECT_DOUBLE_EQ(menu->grpInputs[i]->y, tracked->y) << i;
  }
  EXPECT_EQ(menu->grpInputs[0]->get_text(), "A");
  EXPECT_EQ(menu->grpInputsAlt[0]->get_text(), "Left");
  EXPECT_EQ(menu->grpInputs[16]->get_text(), "---");
  // The selected row and its first key are lit, the rest dimmed; headers stay lit.
  EXPECT_DOUBLE_EQ(row(menu, kFirstRow)->alpha, 1);
  EXPECT_DOUBLE_EQ(menu->grpInputs[0]->alpha, 1);
  EXPECT_DOUBLE_EQ(menu->grpInputsAlt[0]->alpha, 0.6);
  EXPECT_DOUBLE_EQ(row(menu, 2)->alpha, 0.6);
  EXPECT_DOUBLE_EQ(row(menu, 0)->alpha, 1);
}

TEST_F(ControlsSubStateTest, RowsGlideIntoTheListAroundTheSelection) {
  ControlsSubState* menu = openMenu();
  // Long enough for the glide to come within the tolerance. With row 1 selected, row 1 rests at
  // 0.48 * 720 = 345.6, row 0 one step of 39 above at 306.6, and row 26 at 1320.6, below the
  // screen.
  frames(120);
  for (size_t i : {0u, 1u, 10u, 26u}) {
    EXPECT_NEAR(row(menu, i)->y, 39.0 * (double(i) - kFirstRow) + 0.48 * 720, 0.01) << i;
    EXPECT_DOUBLE_EQ(row(menu, i)->x, 500) << i;
  }
}

TEST_F(ControlsSubStateTest, TheRowAndColumnLastUsedAreKeptForTheNextOpening) {
  ControlsSubState* menu = openMenu();
  select(menu, kMute);
  press(kRight);
  EXPECT_TRUE(ControlsSubState::curAlt);
  press(kEscape);
  frame();
  ASSERT_EQ(state()->subState, nullptr);
  // A new menu object, so the row and column can only have come from the static members.
  menu = openMenu();
  EXPECT_EQ(ControlsSubState::curSelected, kMute);
  EXPECT_TRUE(ControlsSubState::curAlt);
  // Mute is the thirteenth binding: its second key is the lit one.
  EXPECT_DOUBLE_EQ(menu->grpInputsAlt[12]->alpha, 1);
  EXPECT_DOUBLE_EQ(menu->grpInputs[12]->alpha, 0.6);
}

// Down from 4 passes 5 and 6 and lands on 7; up from 18 passes 17 and 16 and lands on 15. The ends
// of the list join, so the first binding and the reset row are neighbours.
TEST_F(ControlsSubStateTest, TheSelectionWrapsAndSkipsHeadersAndSpacers) {
  struct Case {
    const char* name;
    int from, key, expected;
  };
  const Case cases[] = {
      {"up from the first binding", kFirstRow, kUp, kResetRow},
      {"down from the reset row", kResetRow, kDown, kFirstRow},
      {"down past the spacer and header", 4, kDown, 7},
      {"up past the header and spacer", 18, kUp, 15},
  };
  ControlsSubState* menu = openMenu();
  for (const Case& c : cases) {
    ControlsSubState::curSelected = c.from;
    // A move of zero makes the menu take up the row that was just written into the static member.
    menu->changeSelection(0);
    press(c.key);
    EXPECT_EQ(ControlsSubState::curSelected, c.expected) << c.name;
  }
}

TEST_F(ControlsSubStateTest, RowsWithNothingToSelectDoNotHangTheSelection) {
  ControlsSubState* menu = openMenu();
  // Two headers and a spacer leave no row to stop at. A search that runs until it finds a
  // selectable one would spin forever, so the test passes by returning with an index still in
  // range.
  menu->optionShit = {{"NOTES"}, {""}, {"UI"}};
  ControlsSubState::curSelected = 1;
  menu->changeSelection(0);
  menu->changeSelection(1);
  EXPECT_GE(ControlsSubState::curSelected, 0);
  EXPECT_LT(ControlsSubState::curSelected, 3);
  // With no rows at all there is also no length to wrap around.
  menu->optionShit.clear();
  menu->changeSelection(-1);
  EXPECT_EQ(menu->getInputTextNum(), 0);
}

TEST_F(ControlsSubStateTest, LeftAndRightTogetherSwitchTheColumnOnce) {
  openMenu();
  keyDown(kLeft);
  keyDown(kRight);
  frame();
  keyUp(kLeft);
  keyUp(kRight);
  // Handling both keys separately would switch twice and end in the first column again, so true
  // shows a single switch.
  EXPECT_TRUE(ControlsSubState::curAlt);
}

TEST_F(ControlsSubStateTest, AcceptThenAKeyBindsTheSlotAndRebuildsTheKeyTexts) {
  ControlsSubState* menu = openSettled();
  press(kEnter);
  EXPECT_TRUE(menu->rebindingKey);
  // The key text being replaced is hidden during the wait.
  EXPECT_DOUBLE_EQ(menu->grpInputs[0]->alpha, 0);
  EXPECT_EQ(playing("scrollMenu"), 1);
  stopSounds();
  traces.clear();
  // Counted during the wait and compared after the rebuild: as many old key texts must leave the
  // menu as new ones join it.
  const size_t members = menu->members.size();
  frame();
  press(kJ);
  EXPECT_FALSE(menu->rebindingKey);
  // Just the selected slot changes. The second keeps 37, the left arrow.
  EXPECT_EQ(keysOf("note_left"), (std::vector<int>{kJ, 37}));
  EXPECT_EQ(menu->grpInputs.size() + menu->grpInputsAlt.size(), 34u);
  EXPECT_EQ(menu->members.size(), members);
  EXPECT_EQ(menu->grpInputs[0]->get_text(), "J");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "Reloaded keys: " + Dynamic(ClientPrefs::keyBinds).toString());
  EXPECT_EQ(playing("confirmMenu"), 1);
  // Browsing again: the held J does nothing, and down moves.
  frame();
  press(kDown);
  EXPECT_EQ(ControlsSubState::curSelected, 2);
}

TEST_F(ControlsSubStateTest, AControlNeverHoldsOneKeyTwiceButTwoControlsMay) {
  ControlsSubState* menu = openSettled();
  press(kRight);
  rebind(65);  // note_left's first key, into its second slot
  // The control held {65, 37}. Putting 65 into the second slot replaces 37 and empties the first,
  // giving {-1, 65}.
  EXPECT_EQ(keysOf("note_left"), (std::vector<int>{-1, 65}));
  EXPECT_EQ(menu->grpInputs[0]->get_text(), "---");
  // The column stays selected from row to row, so it is switched back before the first slots of
  // the next rows are bound.
  press(kLeft);
  select(menu, 2);
  rebind(kK);
  select(menu, 3);
  rebind(kK);
  EXPECT_EQ(keysOf("note_down"), (std::vector<int>{kK, 40}));
  EXPECT_EQ(keysOf("note_up"), (std::vector<int>{kK, 38}));
}

// Escape normally closes the menu, but during the wait it counts as the new key, code 27.
TEST_F(ControlsSubStateTest, EscapeWhileWaitingIsBoundAndTheMenuStaysOpen) {
  ControlsSubState* menu = openSettled();
  rebind(kEscape);
  EXPECT_EQ(keysOf("note_left"), (std::vector<int>{27, 37}));
  EXPECT_EQ(state()->subState.get(), menu);
  EXPECT_FALSE(menu->rebindingKey);
}

TEST_F(ControlsSubStateTest, FiveSecondsWithoutAKeyEndTheWaitAndKeepTheBinding) {
  ControlsSubState* menu = openSettled();
  press(kEnter);
  // The frames last a fiftieth of a second, so 249 of them are 4.98 seconds, just short of the
  // limit, and the next two go past it.
  frames(249);
  EXPECT_TRUE(menu->rebindingKey);
  stopSounds();
  frames(2);
  EXPECT_FALSE(menu->rebindingKey);
  // The timer must return to zero, or the next wait would begin with time already used up.
  EXPECT_DOUBLE_EQ(menu->bindingTime, 0);
  EXPECT_DOUBLE_EQ(menu->grpInputs[0]->alpha, 1);
  EXPECT_EQ(playing("scrollMenu"), 1);
  EXPECT_EQ(keysOf("note_left"), (std::vector<int>{65, 37}));
}

TEST_F(ControlsSubStateTest, AcceptInTheFirstFiveFramesDoesNothing) {
  ControlsSubState* menu = openMenu();
  press(kEnter);
  EXPECT_FALSE(menu->rebindingKey);
}

// The second round is what matters most: if a reset handed out the default arrays themselves,
// rebinding after it would alter the defaults, and the next reset would restore the altered keys.
TEST_F(ControlsSubStateTest, TheResetRowRestoresTheBuiltInKeysEveryTime) {
  const auto builtIn = bindings(ClientPrefs::defaultKeys);
  ControlsSubState* menu = openSettled();
  for (int round = 0; round < 2; ++round) {
    select(menu, kFirstRow);
    rebind(kJ);
    ASSERT_EQ(keysOf("note_left")[0], kJ) << round;
    // Up from the first binding wraps to the reset row.
    press(kUp);
    stopSounds();
    press(kEnter);
    EXPECT_EQ(bindings(ClientPrefs::keyBinds), builtIn) << round;
    EXPECT_EQ(bindings(ClientPrefs::defaultKeys), builtIn) << round;
    EXPECT_EQ(playing("scrollMenu"), 1) << round;
    EXPECT_EQ(playing("confirmMenu"), 1) << round;
    EXPECT_EQ(menu->grpInputs[0]->get_text(), "A") << round;
    EXPECT_EQ(ControlsSubState::curSelected, kResetRow) << round;
  }
}

TEST_F(ControlsSubStateTest, BackAppliesTheBindingsToPlayerOneAndTheVolumeKeys) {
  ControlsSubState* menu = openSettled();
  rebind(kJ);
  select(menu, kMute);
  rebind(kK);
  stopSounds();
  press(kEscape);
  EXPECT_EQ(playing("cancelMenu"), 1);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
  EXPECT_EQ(flixel::FlxG::sound->muteKeys, (std::vector<int32_t>{kK}));
  auto* controls = tempra::backend::PlayerSettings::player1->controls.get();
  // Held down, not tapped, because the control is read while the key is still pressed.
  keyDown(kJ);
  frame();
  EXPECT_TRUE(controls->get_NOTE_LEFT_P());
  keyUp(kJ);
}

// The expected values put the band between y 80 and y 643. At 70 the first 10 pixels are cut off,
// at 633 just 10 remain, at -200 the cut starts at 80 + 200 = 280, and at 700 the height stops at
// 0 instead of going negative.
TEST_F(ControlsSubStateTest, TextsShowOnlyTheirPartInsideTheBand) {
  struct Case {
    const char* name;
    double y;
    double clipY, clipHeight;
  };
  ControlsSubState* menu = openMenu();
  auto text = runtime::make<ControlText>(0, 0, std::string("Left"));
  // The expected clip heights are built from the text height rounded to a whole number.
  const double h = std::floor(text->get_height() + 0.5);
  const Case cases[] = {
      {"inside", 300, 0, h},          {"across the top", 70, 10, h - 10}, {"across the bottom", 633, 0, 10},
      {"wholly above", -200, 280, 0}, {"wholly below", 700, 0, 0},
  };
  for (const Case& c : cases) {
    text->y = c.y;
    menu->bindTextToPhone(text.get());
    ASSERT_TRUE(text->clipRect) << c.name;
    EXPECT_DOUBLE_EQ(text->clipRect->y, c.clipY) << c.name;
    EXPECT_DOUBLE_EQ(text->clipRect->height, c.clipHeight) << c.name;
  }
}

TEST_F(ControlsSubStateTest, IsRegisteredWithItsMembers) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.data.options.ControlsSubState");
  ASSERT_NE(cls, nullptr);
  const Dynamic menu = runtime::Type::createInstance(cls, {});
  ASSERT_NE(menu.as<ControlsSubState>(), nullptr);
  for (const char* member :
       {"optionShit", "grpOptions", "grpInputs", "grpInputsAlt", "rebindingKey", "nextAccept", "bindingTime",
        "topBound", "bottomBound", "unselectableCheck", "changeSelection", "changeAlt", "getInputTextNum",
        "addBindTexts", "reloadKeys", "bindTextToPhone"})
    EXPECT_TRUE(runtime::Reflect::hasField(menu, runtime::Symbol(member))) << member;
  // Static members belong to the class, so they are looked up there and not on the instance.
  for (const char* member : {"curSelected", "curAlt", "defaultKey"})
    EXPECT_NE(cls->staticMember(runtime::Symbol(member)), nullptr) << member;
  // The menu was never opened, so no state will destroy it.
  menu.as<ControlsSubState>()->destroy();
}

}  // namespace
