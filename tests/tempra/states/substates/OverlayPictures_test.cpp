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
#include "support/RunModes.h"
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
    testsupport::shootInEachRunMode(
        {name, 6, name},
        [&](platform::app::Application& app) {
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          startSong();
          FlxG::mouse->set_visible(false);
          app.device().setTarget(nullptr);
          scene();
          return app.device().readPixels();
        },
        [this] { endGame(); });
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
