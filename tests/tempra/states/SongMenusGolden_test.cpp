// The song menus as they show over the test mod: the story menu on its
// second week, freeplay on an unlocked and on a locked week. Offscreen and,
// under Xvfb, in a real window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/RunModes.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/SongMenusFixture.h"
#include "tempra/states/StoryMenuState.h"

namespace {

using namespace menus_test;
using flixel::FlxG;
using tempra::states::FreeplayState;
using tempra::states::StoryMenuState;

class SongMenusGoldenTest : public SongMenusTest {
 protected:
  // Opens the screen `open` starts in each run mode, lets it settle and
  // compares the frame with the golden image `name`.
  void shoot(const std::function<void()>& open, const std::string& name) {
    testsupport::shootInEachRunMode(
        {name, 6, ""},
        [&](platform::app::Application& app) {
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          open();
          FlxG::mouse->set_visible(false);
          app.device().setTarget(nullptr);
          seconds(1.6);  // the map, the rows and the slides settled
          return app.device().readPixels();
        },
        [this] { endGame(); });
  }
};

TEST_F(SongMenusGoldenTest, TheStoryMenuOnItsSecondWeek) {
  shoot(
      [this] {
        StoryMenuState::curWeek = 1;
        StoryMenuState::curDiff = 1;
        start(flixel::FlxGame::InitialState::of<StoryMenuState>());
      },
      "story_menu_week2");
}

TEST_F(SongMenusGoldenTest, FreeplayOnAnUnlockedAndOnALockedWeek) {
  struct Case {
    int week;
    const char* name;
  };
  for (const Case& c : {Case{0, "freeplay_unlocked"}, Case{2, "freeplay_locked"}}) {
    shoot(
        [this, c] {
          FreeplayState::curWeek = c.week;
          FreeplayState::curDiff = 1;
          start(flixel::FlxGame::InitialState::of<FreeplayState>());
        },
        c.name);
  }
}

}  // namespace
