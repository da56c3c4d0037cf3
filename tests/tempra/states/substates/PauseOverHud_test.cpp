// The pause overlay over the demo song as the player opens it, in both
// scroll directions: the "PAUSED" title clear of every line of the song's
// display (scrolling down, the score line lies where the title stood).
// Golden pictures offscreen and, under Xvfb, in a real window (kept as a
// screenshot); the clearance is checked on the frame's own pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/DrawnPixels.h"
#include "support/RunModes.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/ZindlePause.h"
#include "tempra/states/substates/_ZindlePause/Button.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::states::PlayState;
using tempra::states::substates::ZindlePause;
using testsupport::PixelBox;

constexpr int kEnter = 13;

class PauseOverHud : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path build = ZINDLE_BUILD_DIR;
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(build / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    saved_ = {PlayState::isStoryMode, PlayState::startOnTime, PlayState::storyDifficulty,
              ClientPrefs::downScroll};
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 1;
  }
  void TearDown() override {
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::startOnTime = saved_.startOn;
    PlayState::storyDifficulty = saved_.difficulty;
    ClientPrefs::downScroll = saved_.down;
    PlayState::SONG = runtime::Dynamic();
    ScreenGameTest::TearDown();
  }

  // The frames' own clock: the tracks stand still where the frames put
  // the song, however the sound device keeps time.
  static void hold(PlayState& s, double position) {
    tempra::data::Conductor::songPosition = position;
    if (flixel::sound::FlxSound* track = FlxG::sound->music.get()) {
      track->pause();
      track->set_time(position + 20);
    }
    if (s.vocals) {
      s.vocals->pause();
      s.vocals->set_time(position + 20);
    }
  }

  struct Saved {
    bool story;
    double startOn;
    int32_t difficulty;
    bool down;
  } saved_{};
};

TEST_F(PauseOverHud, TheTitleStandsClearOfTheSongsDisplayInBothDirections) {
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "down" : "up");
    const std::string name = down ? "pause_over_song_downscroll" : "pause_over_song_upscroll";
    testsupport::shootInEachRunMode(
        {name, 6, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          ClientPrefs::downScroll = down;
          PlayState::startOnTime = 10500;
          PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
          start(flixel::FlxGame::InitialState::fromMaker(
              [] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
          frame();
          auto* s = dynamic_cast<PlayState*>(state());
          for (int i = 0; s && i < 200 && s->startingSong; ++i) frame();
          EXPECT_TRUE(s && !s->startingSong) << shownReport();
          if (!s || s->startingSong) return app.device().readPixels();
          FlxG::mouse->set_visible(false);
          hold(*s, 10560);
          keyDown(kEnter);
          frame();
          keyUp(kEnter);
          frames(10);
          auto* pause = dynamic_cast<ZindlePause*>(s->subState.get());
          EXPECT_NE(pause, nullptr) << "the pause key opened the overlay";
          if (!pause) return app.device().readPixels();
          auto redraw = [&] {
            FlxG::game->draw();
            return app.device().readPixels();
          };
          // Its members in the order it adds them: the veil, the box, the title.
          auto* title = pause->members.size() > 2 ? pause->members[2].get() : nullptr;
          EXPECT_NE(title, nullptr);
          if (!title) return redraw();
          const PixelBox titleShown = testsupport::whereShown(*title, redraw);
          EXPECT_FALSE(titleShown.empty());
          for (const auto& line : s->playHUD->members) {
            if (!line || !line->visible) continue;
            const PixelBox lineShown = testsupport::whereShown(*line, redraw);
            EXPECT_FALSE(titleShown.overlaps(lineShown))
                << "the title at " << titleShown << " lies over " << lineShown;
          }
          // The buttons follow under the title, clear of it.
          for (const auto& member : pause->buttons->members)
            EXPECT_FALSE(titleShown.overlaps(testsupport::whereShown(*member, redraw)));
          return redraw();
        },
        [this] {
          game = nullptr;
          PlayState::instance = nullptr;
          if (FlxG::bitmap) FlxG::bitmap->reset();
        });
  }
}

}  // namespace
