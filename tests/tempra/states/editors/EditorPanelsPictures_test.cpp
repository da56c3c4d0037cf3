// The editors' panels as they are drawn: the chart editor's Events tab with
// each button's label inside its button, its event list open over the help
// box with nothing drawn over the list, and the dialogue editor's panel
// opaque over the portrait with readable buttons. Each is a golden picture,
// offscreen and, under Xvfb, in a real window (kept as a screenshot), and
// each claim is also checked on the frame's own pixels: the frame drawn
// again with a thing hidden differs exactly where the thing shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/DrawnPixels.h"
#include "support/LinkTree.h"
#include "support/RunModes.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/DialogueEditorState.h"

namespace {

using flixel::FlxG;
using platform::image::Image;
using tempra::states::editors::DialogueEditorState;
using testsupport::boxOf;
using testsupport::PixelBox;
using testsupport::whereShown;

PixelBox boxOf(const flixel::FlxObject& o) { return boxOf(o.x, o.y, o.get_width(), o.get_height()); }

// The largest change of brightness between two frames over `area`: how
// well what was hidden stands out from what lies under it.
int contrast(const Image& a, const Image& b, const PixelBox& area) {
  auto light = [](uint32_t p) {
    return int(((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
  };
  int most = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, a.height); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, a.width); ++x) {
      const size_t at = size_t(y) * size_t(a.width) + size_t(x);
      most = std::max(most, std::abs(light(a.pixels[at]) - light(b.pixels[at])));
    }
  return most;
}

class EditorPanelsPictures : public game_test::ChartingContent {
 protected:
  void SetUp() override {
    ChartingContent::SetUp();
    testsupport::linkTree(std::filesystem::path(ZINDLE_BUILD_DIR) / "assets/shared/sounds",
                          root + "/assets/shared/sounds");
  }
  // Brings the screen where `arrange` leaves it in each run mode, checks
  // it with `check` (given a redraw of the frame) and compares the frame
  // with the golden image `name`.
  void shoot(const std::string& name, const std::function<void()>& arrange,
             const std::function<void(const std::function<Image()>& redraw)>& check) {
    testsupport::shootInEachRunMode(
        {"tempra-editors/" + name, 8, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          arrange();
          if (FlxG::mouse) FlxG::mouse->set_visible(false);
          frames(2);
          auto redraw = [&] {
            FlxG::game->draw();
            return app.device().readPixels();
          };
          if (!HasFatalFailure()) check(redraw);
          return redraw();
        },
        [this] {
          endGame();
          tempra::backend::PlayerSettings::reset();
        });
  }
  void openEventsTab() {
    open();
    ASSERT_NE(editor(), nullptr);
    editor()->UI_box->set_selected_tab_id("Events");
    frames(3);
  }
  std::vector<flixel::ui::FlxButton*> eventButtons() const {
    std::vector<flixel::ui::FlxButton*> found;
    for (const auto& m : editor()->UI_box->getTabGroup("Events")->get_members())
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get())) found.push_back(b);
    return found;
  }
};

TEST_F(EditorPanelsPictures, EachEventsTabLabelLiesInsideItsOwnButton) {
  shoot(
      "chart_events_tab", [this] { openEventsTab(); },
      [this](const std::function<Image()>& redraw) {
        const std::vector<flixel::ui::FlxButton*> buttons = eventButtons();
        ASSERT_EQ(buttons.size(), 4u);
        for (flixel::ui::FlxButton* button : buttons) {
          SCOPED_TRACE(*button->get_text());
          const PixelBox label = whereShown(*button->textLabel(), redraw);
          ASSERT_FALSE(label.empty()) << "the label shows";
          EXPECT_TRUE(label.within(boxOf(*button))) << label << " in " << boxOf(*button);
          for (flixel::ui::FlxButton* other : buttons) {
            if (other != button) {
              EXPECT_FALSE(label.overlaps(boxOf(*other))) << *other->get_text();
            }
          }
        }
      });
}

TEST_F(EditorPanelsPictures, AnOpenEventListIsDrawnOverTheHelpBox) {
  shoot(
      "chart_event_list_open",
      [this] {
        openEventsTab();
        editor()->eventDropDown->showList(true);
        frames(2);
      },
      [](const std::function<Image()>& redraw) {
        const PixelBox list = boxOf(*ChartingState::get_instance()->eventDropDown->dropPanel);
        ASSERT_TRUE(list.overlaps(boxOf(*ChartingState::textBox))) << "the list hangs over the help box";
        EXPECT_TRUE(whereShown(*ChartingState::textBox, redraw, list).empty())
            << "the box shows over the list";
        EXPECT_TRUE(whereShown(*ChartingState::clickForInfo, redraw, list).empty())
            << "the label shows over the list";
        // Beside the list the help stays in sight.
        EXPECT_FALSE(whereShown(*ChartingState::clickForInfo, redraw).empty());
      });
}

TEST_F(EditorPanelsPictures, TheDialoguePanelHidesThePortraitAndItsButtonsRead) {
  shoot(
      "dialogue_editor_panel",
      [this] {
        start(flixel::FlxGame::InitialState::of<DialogueEditorState>());
        frames(30);
      },
      [this](const std::function<Image()>& redraw) {
        auto* e = dynamic_cast<DialogueEditorState*>(state());
        ASSERT_NE(e, nullptr);
        const PixelBox panel = boxOf(*e->UI_box);
        e->UI_box->visible = false;
        const PixelBox portrait = whereShown(*e->character, redraw);
        e->UI_box->visible = true;
        ASSERT_TRUE(portrait.overlaps(panel)) << "the portrait reaches under the panel: " << portrait;
        const PixelBox through = whereShown(*e->character, redraw, panel);
        EXPECT_TRUE(through.empty()) << "the portrait shows through the panel at " << through;
        std::vector<flixel::ui::FlxButton*> buttons;
        for (const auto& m : e->UI_box->getTabGroup("Dialogue Line")->get_members())
          if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get())) buttons.push_back(b);
        ASSERT_EQ(buttons.size(), 2u);
        for (flixel::ui::FlxButton* button : buttons) {
          SCOPED_TRACE(*button->get_text());
          flixel::text::FlxText& label = *button->textLabel();
          const PixelBox shown = whereShown(label, redraw);
          EXPECT_TRUE(!shown.empty() && shown.within(boxOf(*button))) << shown << " in " << boxOf(*button);
          label.visible = false;
          const Image bare = redraw();
          label.visible = true;
          EXPECT_GE(contrast(redraw(), bare, shown), 110) << "the label stands out from its button";
        }
      });
}

}  // namespace
