/*
 * Opens the quant colour menu in a running game and checks its rows, its scrolling, what reset
 * does and which preference list it edits. A test picks the skin and the selected row through
 * statics before openMenu, then presses keys and reads the result from the preference list, the
 * row's shader and its number labels. Rows, shaders and names share one index, while each row has
 * three number labels. SetUp gives both preference lists eleven rows of zeros, so any other value
 * seen later was put there by the menu or the test.
 */
#include "tempra/data/options/QuantNotesSubState.h"

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/objects/AttachedText.h"
#include "tempra/objects/shader/HSLColorSwap.h"

namespace {

using namespace options_test;
using flixel::FlxSprite;
using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::data::options::QuantNotesSubState;
using tempra::objects::Alphabet;
using tempra::objects::AttachedText;
using tempra::objects::shader::HSLColorSwap;

runtime::Ref<runtime::Array> zeros(size_t rows) {
  auto list = runtime::makeArray();
  // Each row gets a list of its own. One shared list would make an edit to one row show up in all
  // of them.
  for (size_t i = 0; i < rows; ++i) list->items.emplace_back(tempra_test::list({0, 0, 0}));
  return list;
}

class QuantNotesSubStateTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // The menu's row and column are statics and would otherwise carry over from the test before.
    QuantNotesSubState::curSelected = QuantNotesSubState::typeSelected = 0;
    ClientPrefs::noteSkin = "Quants";
    ClientPrefs::quantHSV = zeros(11);
    ClientPrefs::quantStepmania = zeros(11);
  }
  // Rows, skin and selection must be set before this call. Six frames bring the menu to where it
  // takes keys, and the sounds of opening are stopped.
  QuantNotesSubState* openMenu() {
    QuantNotesSubState* menu = open(runtime::make<QuantNotesSubState>());
    frames(6);
    stopSounds();
    return menu;
  }
  // The cast is unchecked: i must be a valid row and the member really a sprite.
  static FlxSprite* note(QuantNotesSubState* menu, size_t i) {
    return static_cast<FlxSprite*>(menu->grpNotes->members[i].get());
  }
  // Three labels to a row: label i belongs to row i / 3, so label 3 is the first number of row 1.
  static Alphabet* label(QuantNotesSubState* menu, size_t i) {
    return static_cast<Alphabet*>(menu->grpNumbers->members[i].get());
  }
  // The division names sit directly among the menu's members rather than in a group, so they are
  // picked out by type, in the order they were added.
  static std::vector<AttachedText*> divisions(QuantNotesSubState* menu) {
    std::vector<AttachedText*> out;
    for (const auto& m : menu->members)
      if (auto* t = dynamic_cast<AttachedText*>(m.get())) out.push_back(t);
    return out;
  }
  static HSLColorSwap* swap(QuantNotesSubState* menu, size_t i) {
    return menu->shaderArray->items[i].as<HSLColorSwap>();
  }
};

TEST_F(QuantNotesSubStateTest, ElevenNamedRowsOfTheQuantAtlasFollowedByTheirDivisionNames) {
  // Script files bearing the menus' names exist here, yet the menu must open without a script.
  write("assets/shared/scripts/menus/substates/NotesSubState.hx", "function onCreate() {}\n");
  write("assets/shared/scripts/menus/substates/QuantNotesSubState.hx", "function onCreate() {}\n");
  QuantNotesSubState* menu = openMenu();
  EXPECT_EQ(menu->script, nullptr);
  ASSERT_EQ(menu->grpNotes->members.size(), 11u);
  EXPECT_TRUE(menu->grpQuants->members.empty());
  const std::vector<AttachedText*> names = divisions(menu);
  const std::vector<std::string> expected = {"4th",  "8th",  "12th", "16th", "20th", "24th",
                                             "32nd", "48th", "64th", "96th", "192nd"};
  ASSERT_EQ(names.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(names[i]->text, expected[i]);
    // Each name follows its own note, which is why position and alpha are compared with the note's
    // and not with fixed numbers.
    EXPECT_EQ(names[i]->get_sprTracker(), note(menu, i));
    EXPECT_DOUBLE_EQ(names[i]->x, note(menu, i)->x);
    EXPECT_DOUBLE_EQ(names[i]->y, note(menu, i)->y);
    EXPECT_DOUBLE_EQ(names[i]->alpha, note(menu, i)->alpha);
    // A missing animation or one without frames would mean that the atlas did not match the names
    // the menu asks for.
    auto* idle = note(menu, i)->animation->getByName("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->frames->items.empty());
  }
  // Editing hides the other rows' names with their notes.
  press(kEnter);
  frame();
  EXPECT_DOUBLE_EQ(names[0]->alpha, 1);
  EXPECT_DOUBLE_EQ(names[1]->alpha, 0);
}

TEST_F(QuantNotesSubStateTest, TheListEasesToKeepTheSelectedRowThirdFromTheTop) {
  QuantNotesSubState* menu = openMenu();
  for (int i = 0; i < 2; ++i) press(kDown);
  frames(20);
  // Row i rests at i * 165 + 35 until the list scrolls. With row 2 selected that is 2 * 165 + 35 =
  // 365, already the third place, so row 0 stays at 35.
  EXPECT_DOUBLE_EQ(note(menu, 0)->y, 35);
  EXPECT_NEAR(note(menu, 2)->y, 365, 1e-6);

  // Set directly instead of by keys, so that a single update of known length can be measured.
  QuantNotesSubState::curSelected = 5;
  const double before = note(menu, 5)->y;  // 5 * 165 + 35
  menu->update(1.0 / 60);
  // One step at 1/60 s covers 0.8 of the way: from 860 towards 365 gives 860 - 396 = 464.
  EXPECT_NEAR(note(menu, 5)->y, before + (365 - before) * 0.8, 1e-9);
  for (size_t j = 0; j < menu->grpNumbers->members.size(); ++j)
    EXPECT_DOUBLE_EQ(label(menu, j)->y, note(menu, j / 3)->y + 60) << j;
  // A long frame lands on the target rather than past it.
  menu->update(0.1);
  EXPECT_DOUBLE_EQ(note(menu, 5)->y, 365);
  // Row 0 ends three rows above its resting place, at -460, since row 5 has moved up by 495.
  EXPECT_DOUBLE_EQ(note(menu, 0)->y, 35 - 3 * 165);
  EXPECT_DOUBLE_EQ(menu->hsbText->y, 365 - 70);
  EXPECT_DOUBLE_EQ(menu->blackBG->y, 365 - 20);
}

TEST_F(QuantNotesSubStateTest, ResetTakesTheActiveSkinsDefaults) {
  QuantNotesSubState::curSelected = 1;  // "8th"
  QuantNotesSubState* menu = openMenu();
  // Enter starts editing one number of the row, so the reset below touches the first number alone.
  press(kEnter);
  frame();
  press(kR);
  frame();
  EXPECT_EQ(ClientPrefs::quantHSV->items[1].asArray()->items[0], Dynamic(-130));
  // The list holds whole degrees but the shader takes a fraction of a turn: -130 becomes about
  // -0.361.
  EXPECT_DOUBLE_EQ(swap(menu, 1)->hue, -130 / 360.0);
  Alphabet* shown = label(menu, 3);
  EXPECT_EQ(shown->text, "-130");
  // The offset centres the number by its letter count: four letters give (160 - 40) / 2 + 10 = 70.
  EXPECT_DOUBLE_EQ(shown->offset->x, (40.0 * double(shown->lettersArray.size()) - 40) / 2 + 10);
  // Numbers are copied: the table of defaults is not the preference's.
  ClientPrefs::quantHSV->items[1].asArray()->items[0] = Dynamic(5);
  EXPECT_EQ(QuantNotesSubState::defaults->items[1].asArray()->items[0], Dynamic(-130));
  // Browsing, the whole row.
  press(kEscape);
  frame();
  // Outside editing, reset restores all three numbers, including the 5 written above.
  press(kR);
  frame();
  EXPECT_EQ(tempra_test::ints(ClientPrefs::quantHSV->items[1]), (std::vector<int32_t>{-130, -20, 0}));
}

TEST_F(QuantNotesSubStateTest, UnderQuantStepTheMenuEditsTheListThoseNotesRead) {
  ClientPrefs::noteSkin = "QuantStep";
  QuantNotesSubState::curSelected = 1;
  QuantNotesSubState* menu = openMenu();
  press(kR);
  frame();
  // This skin has defaults of its own, and they go into its own list; the other list keeps its
  // zeros.
  EXPECT_EQ(tempra_test::ints(ClientPrefs::quantStepmania->items[1]), (std::vector<int32_t>{-110, -40, 0}));
  EXPECT_EQ(tempra_test::ints(ClientPrefs::quantHSV->items[1]), (std::vector<int32_t>{0, 0, 0}));
  press(kEnter);
  frame();
  press(kRight);
  frame();
  EXPECT_EQ(ClientPrefs::quantStepmania->items[1].asArray()->items[0], Dynamic(-109));
  EXPECT_EQ(label(menu, 3)->text, "-109");
}

TEST_F(QuantNotesSubStateTest, AnotherSkinKeepsTheStoredValuesOnReset) {
  ClientPrefs::noteSkin = "Vanilla";
  // Values other than zero, so that keeping them can be told from resetting them to zero.
  ClientPrefs::quantHSV->items[0] = Dynamic(tempra_test::list({12, 13, 14}));
  openMenu();
  press(kR);
  frame();
  EXPECT_EQ(tempra_test::ints(ClientPrefs::quantHSV->items[0]), (std::vector<int32_t>{12, 13, 14}));
}

TEST_F(QuantNotesSubStateTest, RowsPastTheDivisionsShowTheirIndexAndResetToZero) {
  // A twelfth row, one past the eleven division names. Its numbers are not zero, so that the reset
  // to zero is visible.
  ClientPrefs::quantHSV->items.emplace_back(tempra_test::list({7, 8, 9}));
  QuantNotesSubState::curSelected = 11;
  QuantNotesSubState* menu = openMenu();
  ASSERT_EQ(menu->grpNotes->members.size(), 12u);
  EXPECT_EQ(divisions(menu).back()->text, "11");
  press(kR);
  frame();
  EXPECT_EQ(tempra_test::ints(ClientPrefs::quantHSV->items[11]), (std::vector<int32_t>{0, 0, 0}));
}

}  // namespace
