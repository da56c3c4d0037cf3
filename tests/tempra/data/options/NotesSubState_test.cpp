/*
 * Drives the lane colour menu on a running game with key presses and frames, then checks its
 * fields, sounds and the numbers in ClientPrefs::arrowHSV. The menu is built from that list and
 * the static cursors in the frame that opens it, so a test wanting other values sets them before
 * openMenu. Rows and numbers share one layout: number k of row i is label i * 3 + k. Enter moves
 * from browsing to editing, which changingNote tells apart, and Escape goes one step back.
 */
#include "tempra/data/options/NotesSubState.h"

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Error.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/objects/shader/HSLColorSwap.h"

namespace {

using namespace options_test;
using flixel::FlxSprite;
using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::data::options::NotesSubState;
using tempra::objects::Alphabet;
using tempra::objects::shader::HSLColorSwap;

class NotesSubStateTest : public OptionsTest {
 protected:
  // The base runs first because it saves the static cursors for TearDown; zeroing them earlier
  // would make it save and later restore the zeros.
  void SetUp() override {
    OptionsTest::SetUp();
    NotesSubState::curSelected = NotesSubState::typeSelected = 0;
    ClientPrefs::arrowHSV = tempra_test::list({});
    // Every row gets a list of its own. One list shared by the four would show an edit of one row
    // in the others.
    for (int i = 0; i < 4; ++i) ClientPrefs::arrowHSV->items.emplace_back(tempra_test::list({0, 0, 0}));
  }
  NotesSubState* openMenu() { return open(runtime::make<NotesSubState>()); }
  // Past the frames in which Accept is ignored, then editing.
  NotesSubState* openEditing() {
    NotesSubState* menu = openMenu();
    frames(6);
    press(kEnter);
    frame();
    // Silence here means that a test counting sounds afterwards hears just those its own keys
    // started.
    stopSounds();
    return menu;
  }
  static int stored(int row, int type) {
    return ClientPrefs::arrowHSV->items[size_t(row)].asArray()->items[size_t(type)].asInt();
  }
  static FlxSprite* note(NotesSubState* menu, size_t i) {
    return static_cast<FlxSprite*>(menu->grpNotes->members[i].get());
  }
  // The index is flat, three labels to a row: 7 is row 2, number 1, its saturation. The cast is
  // unchecked, so the group must hold nothing but Alphabets.
  static Alphabet* label(NotesSubState* menu, size_t i) {
    return static_cast<Alphabet*>(menu->grpNumbers->members[i].get());
  }
  static HSLColorSwap* swap(NotesSubState* menu, size_t i) {
    return menu->shaderArray->items[i].as<HSLColorSwap>();
  }
};

TEST_F(NotesSubStateTest, RowsSitInTheirPlacesWithTheCursorOnTheRememberedRow) {
  ClientPrefs::arrowHSV->items[2] = Dynamic(tempra_test::list({-20, 30, 5}));
  NotesSubState::curSelected = 2;
  NotesSubState::typeSelected = 1;
  NotesSubState* menu = openMenu();
  ASSERT_EQ(menu->grpNotes->members.size(), 4u);
  ASSERT_EQ(menu->grpNumbers->members.size(), 12u);
  const char* prefixes[] = {"purple0", "blue0", "green0", "red0"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(note(menu, i)->x, 230);
    // Rows stand 165 apart from 35 down, so row 2 is at 365. Its labels are 60 lower at 425, with
    // x at 480, 705 and 930.
    EXPECT_DOUBLE_EQ(note(menu, i)->y, 165.0 * double(i) + 35);
    ASSERT_NE(note(menu, i)->animation->get_curAnim(), nullptr);
    EXPECT_FALSE(note(menu, i)->animation->getByName("idle")->frames->items.empty()) << prefixes[i];
    // Compares the pointers: the note draws with the very shader its swap writes to, so a changed
    // hue shows without assigning the shader again.
    EXPECT_TRUE(note(menu, i)->shader.get() == swap(menu, i)->shader.get());
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(label(menu, i * 3 + k)->x, 480 + 225 * double(k));
      EXPECT_DOUBLE_EQ(label(menu, i * 3 + k)->y, 165.0 * double(i) + 35 + 60);
    }
    const bool selected = i == 2;
    EXPECT_DOUBLE_EQ(note(menu, i)->alpha, selected ? 1 : 0.6);
    EXPECT_DOUBLE_EQ(note(menu, i)->scale->x, selected ? 1 : 0.75);
  }
  EXPECT_EQ(label(menu, 6)->text, "-20");
  EXPECT_EQ(label(menu, 7)->text, "30");
  EXPECT_DOUBLE_EQ(label(menu, 7)->alpha, 1);
  EXPECT_DOUBLE_EQ(label(menu, 6)->alpha, 0.6);
  // Hue is stored in degrees and divided by 360, the other two are percentages divided by 100: 30
  // becomes 0.3 and 5 becomes 0.05.
  EXPECT_DOUBLE_EQ(swap(menu, 2)->hue, -20 / 360.0);
  EXPECT_DOUBLE_EQ(swap(menu, 2)->saturation, 0.3);
  EXPECT_DOUBLE_EQ(swap(menu, 2)->lightness, 0.05);
  EXPECT_DOUBLE_EQ(menu->blackBG->x, 205);
  EXPECT_DOUBLE_EQ(menu->blackBG->y, note(menu, 2)->y - 20);
  EXPECT_DOUBLE_EQ(menu->blackBG->alpha, 0.4);
  EXPECT_DOUBLE_EQ(menu->hsbText->x, 470);
  EXPECT_DOUBLE_EQ(menu->hsbText->y, note(menu, 2)->y - 70);
  EXPECT_EQ(menu->hsbText->text, "Hue    Saturation  Luminosity");
}

TEST_F(NotesSubStateTest, AcceptWaitsFiveFramesThenStartsEditing) {
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    NotesSubState* menu = openMenu();
    // nextAccept starts at 5 and counts down, so the difference is how many updates opening has
    // already run. Leaving those out of the wait makes Enter land on update k: presses 1 to 5 are
    // ignored and the sixth starts editing.
    const int updated = 5 - menu->nextAccept;
    frames(k - 1 - updated);
    press(kEnter);
    EXPECT_EQ(menu->changingNote, k == 6);
    if (k == 6) {
      EXPECT_DOUBLE_EQ(note(menu, 0)->alpha, 1);
      EXPECT_DOUBLE_EQ(note(menu, 1)->alpha, 0);
      EXPECT_DOUBLE_EQ(label(menu, 0)->alpha, 1);
      EXPECT_DOUBLE_EQ(label(menu, 1)->alpha, 0);
    }
    // The next round opens its own menu on the same host, so this one has to be gone first; the
    // frame lets the close take effect.
    menu->close();
    frame();
  }
}

TEST_F(NotesSubStateTest, ValuesStopAtTheirLimits) {
  struct Case {
    int type, start, key, expected;
  };
  // The first two start on a limit and must not move; the third is one short of it and must still
  // reach 100. Each case uses another number of row 0, so what an earlier one left there does no
  // harm.
  for (const Case& c : {Case{0, 180, kRight, 180}, Case{1, -100, kLeft, -100}, Case{2, 99, kRight, 100}}) {
    SCOPED_TRACE(c.type);
    ClientPrefs::arrowHSV->items[0].asArray()->items[size_t(c.type)] = Dynamic(c.start);
    NotesSubState::typeSelected = c.type;
    NotesSubState* menu = openEditing();
    press(c.key);
    frame();
    EXPECT_EQ(stored(0, c.type), c.expected);
    menu->close();
    frame();
  }
}

TEST_F(NotesSubStateTest, HoldingRunsAtNinetyForHueAndFiftyForTheOthers) {
  struct Case {
    int type;
    double perSecond;
  };
  for (const Case& c : {Case{0, 90}, Case{1, 50}, Case{2, 50}}) {
    SCOPED_TRACE(c.type);
    NotesSubState::typeSelected = c.type;
    NotesSubState* menu = openEditing();
    hold(kRight, 50);  // one second
    // The press itself adds 1 and the running covers about half of the held second: 1 + 90 / 2 =
    // 46 for hue, 1 + 50 / 2 = 26 for the others. The tolerance of 2 covers a frame more or less,
    // which at 20 ms is worth 1.8 of hue.
    EXPECT_NEAR(stored(0, c.type), 1 + c.perSecond / 2, 2);
    // The shown and stored number is the rounded running value.
    EXPECT_EQ(stored(0, c.type), static_cast<int>(std::floor(menu->curValue + 0.5)));
    EXPECT_EQ(label(menu, size_t(c.type))->text, std::to_string(stored(0, c.type)));
    EXPECT_EQ(menu->holdTime, 0);
    ClientPrefs::arrowHSV->items[0] = Dynamic(tempra_test::list({0, 0, 0}));
    menu->close();
    frame();
  }
}

TEST_F(NotesSubStateTest, ANegativeNumberSitsTenPixelsFurtherRight) {
  NotesSubState* menu = openEditing();
  // Each press lets go after its frame, so these are five separate steps of one and never a hold,
  // whose faster running would overshoot -5.
  for (int i = 0; i < 5; ++i) press(kLeft);
  frame();
  ASSERT_EQ(stored(0, 0), -5);
  Alphabet* shown = label(menu, 0);
  EXPECT_EQ(shown->text, "-5");
  // Half the width beyond the first letter at 40 a letter, plus 10 for the negative sign: two
  // letters give (80 - 40) / 2 + 10 = 30.
  EXPECT_DOUBLE_EQ(shown->offset->x, (40.0 * double(shown->lettersArray.size()) - 40) / 2 + 10);
  EXPECT_DOUBLE_EQ(swap(menu, 0)->hue, -5 / 360.0);
}

TEST_F(NotesSubStateTest, ResetClearsTheRowWhileBrowsingAndOneNumberWhileEditing) {
  ClientPrefs::arrowHSV->items[1] = Dynamic(tempra_test::list({40, 50, 60}));
  NotesSubState::curSelected = 1;
  NotesSubState* menu = openMenu();
  frames(6);
  press(kR);
  frame();
  EXPECT_EQ(tempra_test::ints(ClientPrefs::arrowHSV->items[1]), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_DOUBLE_EQ(swap(menu, 1)->hue, 0);
  EXPECT_DOUBLE_EQ(swap(menu, 1)->saturation, 0);
  EXPECT_DOUBLE_EQ(swap(menu, 1)->lightness, 0);
  EXPECT_EQ(label(menu, 4)->text, "0");

  ClientPrefs::arrowHSV->items[1] = Dynamic(tempra_test::list({40, 50, 60}));
  // The reset above left the shader's hue at 0, and replacing the stored row does not touch the
  // shader. Setting it by hand lets the last check tell a hue that was kept from one that was
  // cleared.
  swap(menu, 1)->set_hue(40 / 360.0);
  press(kRight);  // saturation
  press(kEnter);
  frame();
  ASSERT_TRUE(menu->changingNote);
  press(kR);
  frame();
  EXPECT_EQ(tempra_test::ints(ClientPrefs::arrowHSV->items[1]), (std::vector<int32_t>{40, 0, 60}));
  EXPECT_DOUBLE_EQ(swap(menu, 1)->saturation, 0);
  EXPECT_DOUBLE_EQ(swap(menu, 1)->hue, 40 / 360.0);
}

TEST_F(NotesSubStateTest, BackLeavesEditingFirstAndThenTheMenu) {
  NotesSubState* menu = openEditing();
  press(kEscape);
  frame();
  EXPECT_FALSE(menu->changingNote);
  // The sounds last ten seconds, so one started by the Escape press is still playing when it is
  // counted.
  EXPECT_EQ(playing("cancelMenu"), 1);
  EXPECT_GE(playing("scrollMenu"), 1);
  EXPECT_DOUBLE_EQ(note(menu, 1)->alpha, 0.6);
  EXPECT_EQ(state()->subState.get(), menu);
  press(kEscape);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
}

TEST_F(NotesSubStateTest, TheListIsEditedInPlaceAndTheCursorOutlivesTheMenu) {
  runtime::Ref<runtime::Array> list = ClientPrefs::arrowHSV;
  // Held: the closed menu goes with its last reference.
  runtime::Ref<NotesSubState> menu(openMenu());
  frames(6);
  press(kUp);    // wraps to the last row
  press(kLeft);  // wraps to brightness
  press(kEnter);
  press(kRight);
  frame();
  // Held from before the menu opened, the reference shows that editing wrote into the same array
  // and did not put a new one in its place.
  EXPECT_EQ(ClientPrefs::arrowHSV, list);
  EXPECT_EQ(stored(3, 2), 1);
  press(kEscape);
  press(kEscape);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
  EXPECT_FALSE(menu->exists);
  NotesSubState* again = openMenu();
  EXPECT_EQ(NotesSubState::curSelected, 3);
  EXPECT_EQ(NotesSubState::typeSelected, 2);
  EXPECT_DOUBLE_EQ(note(again, 3)->alpha, 1);
  EXPECT_DOUBLE_EQ(label(again, 11)->alpha, 1);
}

TEST_F(NotesSubStateTest, RowsPastTheFourLanesTakeTheLanesAgain) {
  ClientPrefs::arrowHSV->items.emplace_back(tempra_test::list({10, 0, 0}));
  NotesSubState* menu = openMenu();
  ASSERT_EQ(menu->grpNotes->members.size(), 5u);
  // Row 4 wraps to lane 0, as 4 % 4 = 0. The frame lists are compared as text, by what they
  // contain.
  EXPECT_EQ(Dynamic(note(menu, 4)->animation->getByName("idle")->frames).toString(),
            Dynamic(note(menu, 0)->animation->getByName("idle")->frames).toString());
  EXPECT_EQ(label(menu, 12)->text, "10");
}

TEST_F(NotesSubStateTest, TheMenuScriptSeesTheBuiltMenu) {
  write("assets/shared/scripts/menus/substates/NotesSubState.hx",
        "seen = [];\n"
        "function onCreate() { seen.push('create ' + (this != null)); }\n"
        "function onCreatePost() {\n"
        "  seen.push('post ' + curSelected + ' ' + typeSelected + ' ' + grpNumbers.length + ' ' + "
        "grpNotes.length +\n"
        "            ' ' + shaderArray.length + ' ' + curValue + ' ' + holdTime + ' ' + nextAccept + ' ' +\n"
        "            (blackBG != null) + ' ' + hsbText.text + ' ' + posX + ' ' + (bg != null));\n"
        "}\n");
  NotesSubState::curSelected = 1;
  NotesSubState* menu = openMenu();
  ASSERT_NE(menu->script, nullptr);
  // Taken in onCreatePost, before an update has run: nextAccept is still its full 5, while the row
  // cursor already has the 1 set above.
  EXPECT_EQ(menu->script->get("seen").toString(),
            "[create true,post 1 0 12 4 4 0 0 5 true Hue    Saturation  Luminosity 230 true]");
  EXPECT_EQ(menu->script->get("this").as<NotesSubState>(), menu);
  // Numbers were copied.
  menu->posX = 7;
  EXPECT_EQ(menu->script->get("posX"), Dynamic(230));
}

// A menu script may empty any of the menu's lists; the next key then raises
// an error the game's guard reports instead of ending the process.
class NotesSubStateNullFieldTest : public NotesSubStateTest,
                                   public testing::WithParamInterface<const char*> {};

TEST_P(NotesSubStateNullFieldTest, AListAScriptSetToNullRaisesAnErrorOnTheNextKey) {
  write("assets/shared/scripts/menus/substates/NotesSubState.hx",
        std::string("function onCreatePost() { this.") + GetParam() + " = null; }\n");
  tempra_test::LogLines errors(flixel::system::debug::log::LogStyle::ERROR());
  std::string raised;
  // The error can come out as an exception or be caught by the guard and logged, so both texts are
  // joined and searched together. The keys move the cursor, accept and step in turn, to reach the
  // code that uses the emptied list.
  try {
    openMenu();
    frames(6);
    press(kDown);
    press(kEnter);
    press(kRight);
  } catch (const runtime::Error& e) {
    raised = e.what();
  }
  for (const std::string& line : errors.lines) raised += line;
  EXPECT_NE(raised.find("Null Object Reference"), std::string::npos) << raised;
}

INSTANTIATE_TEST_SUITE_P(Lists, NotesSubStateNullFieldTest,
                         testing::Values("grpNotes", "grpNumbers", "shaderArray"));

}  // namespace
