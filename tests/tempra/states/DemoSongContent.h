#pragma once
// The screen fixture for pictures of the demo song: the bundled content
// copied under the content root, the song started from a given time, its
// tracks held where the frames put it, and the gameplay statics put back
// after each test.

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class DemoSongContent : public ScreenGameTest {
 protected:
  using PlayState = tempra::states::PlayState;

  void SetUp() override {
    ScreenGameTest::SetUp();
    const std::filesystem::path built = ZINDLE_BUILD_DIR;
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      std::filesystem::create_directories((std::filesystem::path(root) / dir).parent_path());
      std::filesystem::copy(built / dir, std::filesystem::path(root) / dir,
                            std::filesystem::copy_options::recursive);
    }
    story_ = PlayState::isStoryMode;
    startOn_ = PlayState::startOnTime;
    difficulty_ = PlayState::storyDifficulty;
    PlayState::isStoryMode = false;
    PlayState::startOnTime = 0;
    PlayState::storyDifficulty = 1;
  }
  void TearDown() override {
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = story_;
    PlayState::startOnTime = startOn_;
    PlayState::storyDifficulty = difficulty_;
    PlayState::SONG = runtime::Dynamic();
    ScreenGameTest::TearDown();
  }

  // The game on the demo song from `startOn` ms, once the song has started;
  // null when it did not get there.
  PlayState* playing(double startOn) {
    PlayState::startOnTime = startOn;
    PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return runtime::Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
    frame();
    auto* s = dynamic_cast<PlayState*>(state());
    for (int i = 0; s && i < 200 && s->startingSong; ++i) frame();
    return s && !s->startingSong ? s : nullptr;
  }

  // The frames' own clock: the tracks stand still where the frames put the
  // song, however the sound device keeps time.
  static void hold(PlayState& s, double position) {
    tempra::data::Conductor::songPosition = position;
    if (flixel::sound::FlxSound* track = flixel::FlxG::sound->music.get()) {
      track->pause();
      track->set_time(position + 20);
    }
    if (s.vocals) {
      s.vocals->pause();
      s.vocals->set_time(position + 20);
    }
  }

 private:
  bool story_ = false;
  double startOn_ = 0;
  int32_t difficulty_ = 1;
};

}  // namespace game_test
