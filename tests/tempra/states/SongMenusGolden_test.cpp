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
#include "support/GlTestContext.h"
#include "support/Golden.h"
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
    using platform::app::RunMode;
    for (RunMode mode : {RunMode::Offscreen, RunMode::Window}) {
      const bool window = mode == RunMode::Window;
      SCOPED_TRACE(window ? "window" : "offscreen");
      const char* display = std::getenv("DISPLAY");
      if (window && (!display || !*display)) continue;
      testsupport::GlTestContext::release();
      platform::app::Application app;
      platform::app::WindowConfig config;
      config.width = 1280;
      config.height = 720;
      config.resizable = false;
      try {
        app.open(config, mode);
        testsupport::GlTestContext::keepDriverLoaded();
      } catch (const std::exception& e) {
        if (!window) GTEST_SKIP() << e.what();
        ADD_FAILURE() << e.what();
        continue;
      }
      flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
      open();
      FlxG::mouse->set_visible(false);
      app.device().setTarget(nullptr);
      seconds(1.6);  // the map, the rows and the slides settled
      EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(app.device().readPixels()), name, 6));
      if (game->_state) game->_state->destroy();
      game->_state = nullptr;
      game = nullptr;
      if (FlxG::bitmap) FlxG::bitmap->reset();
      app.close();
    }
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
