// The title screen as it shows on a fake clock with a fixed seed for the
// snow: the title phase, the menu phase and the volume tray at half volume
// over the title. Offscreen and, under Xvfb, in a real window; the window's
// frames are also kept as screenshots in the test folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/RunModes.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/TempraSoundTray.h"
#include "tempra/states/TitleState.h"
#include "tempra/support/ScreenGame.h"
#include "support/LinkTree.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::TitleState;

constexpr int kEnter = 13;

class TitleGoldenTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR) / "assets";
    fs::create_directories(root + "/assets");
    testsupport::linkTree(built / "shared", root + "/assets/shared");
    testsupport::linkTree(built / "fonts", root + "/assets/fonts");
    // No trophy: the folders it looks for are not there.
    const char* appData = std::getenv("AppData");
    hadAppData_ = appData != nullptr;
    if (appData) appData_ = appData;
    unsetenv("AppData");
  }
  void TearDown() override {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    if (FlxG::sound && volumeKept_) {
      FlxG::sound->volume = volume_;
      FlxG::sound->muted = muted_;
    }
    if (hadAppData_)
      setenv("AppData", appData_.c_str(), 1);
    else
      unsetenv("AppData");
    ScreenGameTest::TearDown();
  }
  void seconds(double s) { frames(int(s * 50 + 0.5)); }

  // The title with the game's own tray, as the program starts it.
  void open() {
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    FlxG::save->data->set("startedUp", Dynamic(true));
    TitleState::checkPreviousVers_checked = false;
    TitleState::PLAYED_V3 = TitleState::PLAYED_V4 = false;
    TitleState::alreadyBeenInMenu = TitleState::transitioning = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState::of<TitleState>(), 50,
                                                   50, true, false);
    game->getTimer = [this] { return now; };
    game->_customSoundTray = [] {
      return runtime::Ref<flixel::system::ui::FlxSoundTray>(runtime::make<tempra::objects::TempraSoundTray>());
    };
    tempra::backend::PlayerSettings::init();
    // The snow falls the same way every run.
    FlxG::signals->preStateCreate.addOnce([](flixel::FlxState*) { FlxG::random->set_initialSeed(4242); });
    game->addToStage();
    FlxG::mouse->set_visible(false);
    if (!volumeKept_) {
      volumeKept_ = true;
      volume_ = FlxG::sound->volume;
      muted_ = FlxG::sound->muted;
    }
  }
  void close() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    if (FlxG::bitmap) FlxG::bitmap->reset();
  }

  // Opens the title in each run mode, brings it where `arrange` leaves it
  // and compares the frame with the golden image `name`.
  void shoot(const std::function<void()>& arrange, const std::string& name) {
    testsupport::shootInEachRunMode(
        {"tempra-title/" + name, 8, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          open();
          arrange();
          return app.device().readPixels();
        },
        [this] { close(); });
  }

  std::string appData_;
  bool hadAppData_ = false;
  bool volumeKept_ = false;
  double volume_ = 1;
  bool muted_ = false;
  tempra_test::StaticsSnapshot statics_{"tempra.states.TitleState"};
};

TEST_F(TitleGoldenTest, TheTitlePhaseAfterTheFlashAndTheLabelsDrop) {
  shoot([this] { seconds(2); }, "title_phase");
}

TEST_F(TitleGoldenTest, TheMenuPhaseOnceEverythingSlidIn) {
  shoot(
      [this] {
        seconds(1.5);
        tap(kEnter);
        seconds(3);
        ASSERT_TRUE(TitleState::transitioning);
      },
      "title_menu_phase");
}

TEST_F(TitleGoldenTest, TheTrayAtHalfVolumeOverTheTitle) {
  shoot(
      [this] {
        seconds(2);
        FlxG::sound->volume = 0.5;
        FlxG::sound->muted = false;
        ASSERT_TRUE(game->soundTray);
        game->soundTray->silent = true;
        game->soundTray->show(true);
        // Eased in, still within its hold.
        seconds(0.6);
        ASSERT_TRUE(game->soundTray->visible);
      },
      "title_volume_tray");
}

}  // namespace
