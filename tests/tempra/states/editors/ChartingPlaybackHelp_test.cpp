// The chart editor's help overlay: its lines and how they rise in, the
// box that grows from "Click for help!" to open it, ESC closing it once
// the box is home, and an open list of the panel lying over the label.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Type.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/ChartingInfoSubstate.h"

namespace {

using flixel::input::keyboard::FlxKey;
using tempra::states::editors::ChartingInfoSubstate;
using tempra::states::editors::ChartingState;

// The smallest chart these tests need: one empty section of four beats. No test here looks at
// notes, only at the help, its box and the panel.
const char* kChart =
    R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
    R"( "arrowSkin": "default", "events": [], "notes": [{"sectionBeats": 4, "sectionNotes": []}]})";

class ChartingPlaybackHelpTest : public game_test::ChartingContent {
 protected:
  // Null stands for no editor, no substate, or a substate of another type, so the tests can use it
  // both to wait for the help and to see it gone.
  ChartingInfoSubstate* help() const {
    return editor() ? dynamic_cast<ChartingInfoSubstate*>(editor()->subState.get()) : nullptr;
  }
  // The key is held for exactly one frame, so that frame sees a fresh press, and it is released
  // afterwards so that the next call counts as a new press.
  void escape() {
    keyDown(FlxKey::ESCAPE);
    frame();
    keyUp(FlxKey::ESCAPE);
  }
};

TEST_F(ChartingPlaybackHelpTest, FortyTwoLinesRiseInTheTitleLinesLarger) {
  open(kChart);
  editor()->openSubState(runtime::make<ChartingInfoSubstate>().get());
  // A substate that has been asked for becomes the current one in the state's next update, so
  // help() is read only after a frame.
  frame();
  ChartingInfoSubstate* h = help();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->text.size(), 886u);
  ASSERT_EQ(h->textGrp.size(), 42u);
  int tabsOnly = 0;
  for (size_t i = 0; i < h->textGrp.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& line = h->textGrp[i];
    if (line->get_text() == "\t\t") ++tabsOnly;
    EXPECT_EQ(line->get_size(), i <= 3 ? 30 : 20);
    EXPECT_EQ(line->ID, int(i));
  }
  EXPECT_EQ(tabsOnly, 21);
  EXPECT_EQ(h->textGrp[2]->get_text(), "Press ESC to close this window.\r");
  frames(60);
  // Once the rise is over, each line rests 12 pixels below the one before it, so the last, index
  // 41, ends at 492.
  for (size_t i = 0; i < h->textGrp.size(); ++i) EXPECT_NEAR(h->textGrp[i]->y, 12.0 * double(i), 1e-6) << i;
  EXPECT_DOUBLE_EQ(h->textGrp[41]->alpha, 1);
}

TEST_F(ChartingPlaybackHelpTest, TheLabelGrowsTheBoxOverTheScreenAndEscBringsItHome) {
  open(kChart);
  flixel::FlxSprite* box = ChartingState::textBox.get();
  ASSERT_NE(box, nullptr);
  // Taken before the click, because the box itself moves and grows; closing has to bring it back
  // to exactly this place.
  const double homeX = box->x, homeY = box->y;
  auto* label = ChartingState::clickForInfo.get();
  click(label->x + label->get_width() / 2, label->y + label->get_height() / 2);
  EXPECT_EQ(help(), nullptr) << "the box grows first";
  frames(60);
  ASSERT_NE(help(), nullptr);
  // The grown box fills the whole 1280 by 720 screen; the tolerance allows for the rounding of a
  // scaled size.
  EXPECT_NEAR(box->get_width(), 1280, 0.5);
  EXPECT_NEAR(box->get_height(), 720, 0.5);
  escape();
  frames(20);
  escape();  // a second ESC while closing restarts the lines' tweens
  ASSERT_NE(help(), nullptr) << "open until the box is home";
  frames(120);
  EXPECT_EQ(help(), nullptr);
  EXPECT_NEAR(box->x, homeX, 1e-6);
  EXPECT_NEAR(box->y, homeY, 1e-6);
  EXPECT_DOUBLE_EQ(box->scale->x, 1);
}

TEST_F(ChartingPlaybackHelpTest, ASecondClickWhileTheBoxGrowsOpensTheHelpOnce) {
  open(kChart);
  flixel::FlxSprite* box = ChartingState::textBox.get();
  ASSERT_NE(box, nullptr);
  const double homeX = box->x, homeY = box->y;
  auto* label = ChartingState::clickForInfo.get();
  const double x = label->x + label->get_width() / 2, y = label->y + label->get_height() / 2;
  click(x, y);
  // Five frames leave the box partway. If the second click took this place as home, the box would
  // later return to the wrong spot, which the checks after closing would show.
  frames(5);
  click(x, y);  // the box lies under the mouse on its way over the screen
  frames(60);
  ChartingInfoSubstate* first = help();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(box->x, 0, 1e-6);
  EXPECT_NEAR(box->y, 0, 1e-6);
  EXPECT_NEAR(box->get_width(), 1280, 0.5);
  EXPECT_NEAR(box->get_height(), 720, 0.5);
  frames(60);
  // Compares the pointer, not just its presence: a second opening that came late would put a new
  // substate in place of the first.
  EXPECT_EQ(help(), first) << "no second help replaced the first";
  escape();
  frames(120);
  EXPECT_EQ(help(), nullptr);
  EXPECT_NEAR(box->x, homeX, 1e-6);
  EXPECT_NEAR(box->y, homeY, 1e-6);
  EXPECT_DOUBLE_EQ(box->scale->x, 1);
  EXPECT_DOUBLE_EQ(box->scale->y, 1);
  // Whatever blocks the second click must be lifted again once the help has closed.
  click(x, y);
  frames(60);
  EXPECT_NE(help(), nullptr) << "home again, the label opens the help once more";
}

// The Events tab's list hangs over the label when open: a click on a row
// there picks that row and opens no help; once the list is shut the label
// opens the help again, its box over the panel.
TEST_F(ChartingPlaybackHelpTest, AClickOnTheOpenEventListOverTheLabelPicksTheRow) {
  open(kChart);
  editor()->UI_box->set_selected_tab_id("Events");
  frame();
  auto* list = editor()->eventDropDown.get();
  click(list->header->x + 10, list->header->y + 10);
  ASSERT_TRUE(list->isOpen());
  auto* label = ChartingState::clickForInfo.get();
  // Six pixels inside the label's left edge, a point that the open list covers as well; the search
  // below makes sure of it before the click.
  const double x = label->x + 6, y = label->y + label->get_height() / 2;
  flixel::ui::FlxButton* row = nullptr;
  for (const auto& r : list->list)
    if (r->visible && x >= r->x && x < r->x + r->get_width() && y >= r->y && y < r->y + r->get_height())
      row = r.get();
  ASSERT_NE(row, nullptr) << "a row lies over the label";
  // Copied before the click, since the row is hidden or changed by the list once it shuts.
  const std::string picked = *row->get_text();
  click(x, y);
  frames(60);
  EXPECT_EQ(help(), nullptr);
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(list->get_selectedLabel(), picked);
  // Checked 60 frames after the click, long enough for the box to have grown if the label had also
  // taken it.
  EXPECT_DOUBLE_EQ(ChartingState::textBox->scale->x, 1) << "the box did not grow";
  click(label->x + label->get_width() / 2, label->y + label->get_height() / 2);
  frames(60);
  ASSERT_NE(help(), nullptr);
  // Gives a member's index in the state's list. Members are drawn in that order, so the higher
  // index lies on top.
  auto at = [this](flixel::FlxBasic* member) {
    const auto& all = editor()->members;
    return std::find_if(all.begin(), all.end(), [&](const auto& m) { return m.get() == member; }) -
           all.begin();
  };
  EXPECT_GT(at(ChartingState::textBox.get()), at(editor()->UI_box.get())) << "the grown box covers the panel";
}

TEST_F(ChartingPlaybackHelpTest, OpenedByItsNameTheHelpClosesWithTheBoxWhereItIs) {
  // As in a game that never opened the help through its label.
  ChartingInfoSubstate::boxX = ChartingInfoSubstate::boxY = 0;
  open(kChart);
  flixel::FlxSprite* box = ChartingState::textBox.get();
  ASSERT_NE(box, nullptr);
  const double homeX = box->x, homeY = box->y;
  // Made through the runtime's class lookup with no arguments. made holds the object while overlay
  // is only a plain pointer to it.
  const runtime::Dynamic made = runtime::Type::createInstance(
      runtime::Type::resolveClass("tempra.states.editors.ChartingInfoSubstate"), {});
  auto* overlay = made.as<ChartingInfoSubstate>();
  ASSERT_NE(overlay, nullptr);
  editor()->openSubState(overlay);
  frames(60);
  ASSERT_NE(help(), nullptr);
  escape();
  // Looks at each frame of the closing, not just the last: with no stored home, a box sent towards
  // 0, 0 and then put back would pass a check at the end. The loop stops after 120 frames, so a
  // help that stays open fails below.
  for (int i = 0; i < 120 && help(); ++i) {
    frame();
    EXPECT_NEAR(box->x, homeX, 1e-6);
    EXPECT_NEAR(box->y, homeY, 1e-6);
  }
  EXPECT_EQ(help(), nullptr);
  EXPECT_DOUBLE_EQ(box->scale->x, 1);
}

}  // namespace
