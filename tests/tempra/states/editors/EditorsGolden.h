#pragma once
// Editors on the bundled content, shot offscreen and, under Xvfb, in a real
// window; the window's frames are also kept as screenshots in the test
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/LinkTree.h"
#include "support/RunModes.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/support/ScreenGame.h"

namespace editors_test {

// How a screen is brought to its shot: frames after it opens and before
// the arrangement, frames after it.
struct Shot {
  int framesBefore = 3;
  int framesAfter = 2;
  bool hideMouse = false;
};

class EditorsGoldenTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR) / "assets";
    std::filesystem::create_directories(root + "/assets");
    testsupport::linkTree(built / "shared", root + "/assets/shared");
    testsupport::linkTree(built / "fonts", root + "/assets/fonts");
  }
  void TearDown() override {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    tempra::Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  void close() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
  }

  // Opens `initial` in each run mode, brings it where `arrange` leaves it
  // and compares the frame with the golden image `name`.
  void shoot(flixel::FlxGame::InitialState initial, const std::function<void()>& arrange,
             const std::string& name, Shot shot = Shot()) {
    testsupport::shootInEachRunMode(
        {"tempra-editors/" + name, 8, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          start(initial);
          frames(shot.framesBefore);
          if (shot.hideMouse && flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);
          arrange();
          frames(shot.framesAfter);
          return app.device().readPixels();
        },
        [this] { close(); });
  }
};

}  // namespace editors_test
