/*
 * Drives the window helpers against a real window, so most of these tests need a display and are
 * skipped without one. The fixture opens an application window for each test and closes it
 * afterwards, and startGame adds a game for the tests that change the game's size. The expected
 * positions assume a 1920 by 1080 screen. The exit test stands apart from the fixture because it
 * ends its process.
 */
#include "tempra/utils/WindowUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/app/ExitEvent.h"
#include "platform/app/Stage.h"
#include "support/GlTestContext.h"
#include "tempra/backend/TempraRatioScaleMode.h"

namespace {

using flixel::FlxG;
using platform::app::Application;
using tempra::utils::WindowUtil;

class WindowUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A skip here leaves out the test body, but TearDown still runs, which is why it checks what
    // exists before touching it.
    if (!display || !*display) GTEST_SKIP() << "needs a display";
    // The GL context shared by other tests is let go before this test opens a window of its own.
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    try {
      app.open(config, platform::app::RunMode::Window);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    savedMeta_ = Application::meta();
    Application::meta()["name"] = "Vs. Zindle";
  }
  void TearDown() override {
    // The game and its cached graphics go first, while the window they were made for is still
    // open.
    if (game) {
      if (game->_state) game->_state->destroy();
      game->_state = nullptr;
      game = nullptr;
      if (FlxG::bitmap) FlxG::bitmap->reset();
    }
    if (app.isOpen()) {
      Application::meta() = savedMeta_;
      app.close();
    }
  }
  void startGame() {
    game = runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState{}, 60, 60, true, false);
    game->addToStage();
  }

  Application app;
  runtime::Ref<flixel::FlxGame> game;

 private:
  std::map<std::string, std::string> savedMeta_;
};

TEST_F(WindowUtilTest, TitleAndScreen) {
  ASSERT_EQ(app.title(), "Vs. Zindle");
  WindowUtil::setTitle(std::string("x"), true);
  // With true the text is appended to the application's name instead of replacing it; the call
  // without arguments brings the plain name back.
  EXPECT_EQ(app.title(), "Vs. Zindlex");
  WindowUtil::setTitle();
  EXPECT_EQ(app.title(), "Vs. Zindle");
  EXPECT_EQ(WindowUtil::get_monitorResolutionWidth(), 1920);
  EXPECT_EQ(WindowUtil::get_monitorResolutionHeight(), 1080);
}

TEST_F(WindowUtilTest, CentringTheWindowOnAPoint) {
  WindowUtil::centerWindowOnPoint(flixel::math::FlxPoint::get(960, 540));
  flixel::math::FlxPoint centre = WindowUtil::getCenterWindowPoint();
  EXPECT_EQ(centre->x, 960);
  EXPECT_EQ(centre->y, 540);
  WindowUtil::centerWindowOnPoint(nullptr);
  // The window is 1280 wide, so a centre of 960 puts its left edge at 960 - 640 = 320, and the
  // null point must leave it there.
  EXPECT_EQ(app.windowX(), 320);
}

TEST_F(WindowUtilTest, SetGameDimensionsResizesAndCentresTheWindow) {
  startGame();
  auto camera = runtime::make<flixel::FlxCamera>();
  WindowUtil::setGameDimensions(1280, 960, {camera});
  EXPECT_EQ(app.windowWidth(), 1280);
  EXPECT_EQ(app.windowHeight(), 960);
  // Centred on the screen: (1920 - 1280) / 2 = 320 across and (1080 - 960) / 2 = 60 down.
  EXPECT_EQ(app.windowX(), 320);
  EXPECT_EQ(app.windowY(), 60);
  EXPECT_EQ(FlxG::height, 960);
  EXPECT_NE(dynamic_cast<tempra::backend::TempraRatioScaleMode*>(FlxG::scaleMode.get()), nullptr);
  WindowUtil::setGameDimensions(0, 960, {camera});
  EXPECT_EQ(app.windowWidth(), 1280) << "a size of 0 changes nothing";
}

TEST_F(WindowUtilTest, InFullScreenOnlyTheScaleModeChanges) {
  startGame();
  app.setFullscreen(true);
  // Full screen is a request that the desktop may not grant, so the test asks whether it took
  // effect.
  if (!app.fullscreen()) GTEST_SKIP() << "no full screen here";
  const int width = app.windowWidth(), height = app.windowHeight();
  WindowUtil::setGameDimensions(1000, 900, {});
  EXPECT_EQ(app.windowWidth(), width);
  EXPECT_EQ(app.windowHeight(), height);
  // The game takes the new height even though the window keeps its size.
  EXPECT_EQ(FlxG::height, 900);
  app.setFullscreen(false);
}

TEST(WindowUtilExit, CrashingQuitsWithZeroThroughTheExitEvent) {
  // The block runs in a child process, so neither the exit nor the added listener reaches the
  // other tests. The text on stderr shows that exit listeners ran before the process ended with
  // code 0.
  EXPECT_EXIT(
      {
        platform::app::Stage::current().exit.add([](const platform::app::ExitEvent&) {
          std::fputs("flushed", stderr);
        });
        WindowUtil::crashTheFuckingGame();
      },
      ::testing::ExitedWithCode(0), "flushed");
}

}  // namespace
