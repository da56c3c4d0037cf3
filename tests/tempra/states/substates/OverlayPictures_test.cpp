// The overlays as they show over a song, offscreen and, under Xvfb, in a
// real window, whose frame is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "SongOverlayFixture.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/states/substates/ZindlePause.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Ref;
using tempra::states::PlayState;
using tempra::states::substates::GameOverSubstate;
using tempra::states::substates::PauseSubState;
using tempra::states::substates::ZindlePause;

class OverlayPicturesTest : public overlay_test::SongOverlayTest {
 protected:
  // Opens the scene in a fresh game for each run mode and compares its
  // frame with the reference `name`.
  void shoot(const std::string& name, const std::function<void()>& scene) {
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
      startSong();
      FlxG::mouse->set_visible(false);
      app.device().setTarget(nullptr);
      scene();
      platform::image::Image shot = app.device().readPixels();
      EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(shot), name, 6));
      if (window) {
        const char* tmp = std::getenv("ZINDLE_TEST_TMP");
        const std::string folder = tmp && *tmp ? tmp : fs::temp_directory_path().string();
        fs::create_directories(folder);
        platform::image::PngCodec::save(shot, folder + "/" + name + "_window.png");
      }
      if (game->_state) game->_state->destroy();
      game->_state = nullptr;
      game = nullptr;
      if (FlxG::bitmap) FlxG::bitmap->reset();
      app.close();
    }
  }
};

TEST_F(OverlayPicturesTest, ThePauseOverlay) {
  shoot("pause_overlay", [this] {
    open(runtime::make<ZindlePause>());
    frames(10);
  });
}

TEST_F(OverlayPicturesTest, TheGameOverLoop) {
  shoot("game_over_loop", [this] {
    auto* over = open(runtime::make<GameOverSubstate>(560.0, 0.0, 0.0, 0.0));
    for (int i = 0; i < 500 && !over->startedDeath; ++i) frame();
    frames(220);  // the zoom and the pictures settled
  });
}

TEST_F(OverlayPicturesTest, TheTextPauseMenuInChartingMode) {
  PlayState::chartingMode = true;
  PlayState::deathCounter = 2;
  PlayState::SONG = runtime::json::parse(R"({"song": "Tea Party", "bpm": 100})");
  tempra::utils::DifficultyUtil::reset();
  shoot("text_pause_charting", [this] {
    open(runtime::make<PauseSubState>());
    frames(60);
  });
}

}  // namespace
