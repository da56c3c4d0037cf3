#pragma once
// A running game whose current state is a gameplay state that was never
// created (no chart, no characters), for the overlays the song opens over
// itself; the bundled pictures and sounds the overlays use are copied into
// the content root, and every static the overlays write is put back.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/text/Font.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/Metadata.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/GameOverSubstate.h"
#include "tempra/states/substates/PauseSubState.h"
#include "tempra/support/ScreenGame.h"
#include "tempra/utils/DifficultyUtil.h"

namespace overlay_test {

// A gameplay state that skips its own set-up and frame: the overlays are
// tried without a chart, characters or notes behind them.
class BareSong : public tempra::states::PlayState {
 public:
  void create() override { tempra::backend::MusicBeatState::create(); }
  void update(double elapsed) override { tempra::backend::MusicBeatState::update(elapsed); }
};

constexpr int kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kEnter = 13, kEscape = 27;

class SongOverlayTest : public game_test::ScreenGameTest {
 protected:
  using PlayState = tempra::states::PlayState;

  void SetUp() override {
    ScreenGameTest::SetUp();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    // A bare song reads no credits: none may be left from a song played
    // before.
    PlayState::meta = nullptr;
    for (const char* file :
         {"assets/shared/images/menu/pause/pause_assets.png",
          "assets/shared/images/menu/pause/pause_assets.xml", "assets/shared/sounds/scrollMenu.ogg",
          "assets/shared/music/pause_theme.ogg", "assets/shared/music/menuTheme.ogg",
          "assets/shared/music/gameOver.ogg", "assets/shared/music/gameOverEnd.ogg",
          "assets/shared/sounds/dov_loss_sfx.ogg", "assets/shared/characters/bf-dead.json",
          "assets/shared/images/characters/bf-dead.png", "assets/shared/images/characters/bf-dead.xml",
          "assets/shared/images/defeat effect.png", "assets/shared/images/game over.png",
          "assets/shared/images/menu/common/controls_death.png", "assets/shared/images/alphabet.png",
          "assets/shared/images/alphabet.xml", "assets/fonts/vcr.ttf"})
      copyFromBuild(file);
    // The game registers its fonts from the manifest at start-up.
    platform::text::Font::registerFont(root + "/assets/fonts/vcr.ttf", true, "assets/fonts/vcr.ttf");
  }
  void TearDown() override {
    ScreenGameTest::TearDown();
    PlayState::instance = saved_.instance;
    PlayState::deathCounter = saved_.deathCounter;
    PlayState::seenCutscene = saved_.seenCutscene;
    PlayState::changedDifficulty = saved_.changedDifficulty;
    PlayState::chartingMode = saved_.chartingMode;
    PlayState::isStoryMode = saved_.isStoryMode;
    PlayState::startOnTime = saved_.startOnTime;
    PlayState::storyDifficulty = saved_.storyDifficulty;
    PlayState::meta = saved_.meta;
    tempra::utils::DifficultyUtil::difficulties = saved_.difficulties;
    tempra::states::substates::PauseSubState::songName = saved_.songName;
    tempra::states::substates::GameOverSubstate::resetVariables();
    tempra::states::substates::GameOverSubstate::instance = nullptr;
  }

  void copyFromBuild(const std::string& path) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(root) / fs::path(path).parent_path());
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / path, fs::path(root) / path,
                  fs::copy_options::overwrite_existing);
  }

  // A game running a new bare gameplay state, made the running one.
  void startSong() {
    start(flixel::FlxGame::InitialState::fromMaker([] {
      auto made = runtime::make<BareSong>();
      PlayState::instance = made;
      return runtime::Ref<flixel::FlxState>(made);
    }));
    frame();
    ASSERT_NE(song(), nullptr);
  }
  PlayState* song() const { return dynamic_cast<PlayState*>(state()); }
  // Opens the overlay over the song and runs the frame that creates it.
  template <class T>
  T* open(runtime::Ref<T> overlay) {
    song()->openSubState(overlay.get());
    frame();
    return dynamic_cast<T*>(song()->subState.get());
  }
  // Sounds of the sound list playing the given sound or music.
  int playing(const runtime::Ref<flixel::sound::SoundAsset>& asset) const {
    int count = 0;
    for (const auto& member : flixel::FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      if (played && played->get_playing() && asset && played->data() == asset->data) ++count;
    }
    return count;
  }
  static runtime::Ref<flixel::sound::SoundAsset> sound(const std::string& key) {
    return tempra::Paths::sound(key);
  }
  static runtime::Ref<flixel::sound::SoundAsset> music(const std::string& key) {
    return tempra::Paths::music(key);
  }
  static bool musicIs(const std::string& key) {
    auto* current = flixel::FlxG::sound->music.get();
    auto asset = music(key);
    return current && asset && current->data() == asset->data;
  }
  // The name of the state now running.
  std::string stateName() const {
    return state() ? runtime::Type::getClassName(state()->getClass()) : std::string();
  }

 private:
  struct Saved {
    runtime::Ref<PlayState> instance = PlayState::instance;
    int32_t deathCounter = PlayState::deathCounter;
    bool seenCutscene = PlayState::seenCutscene, changedDifficulty = PlayState::changedDifficulty,
         chartingMode = PlayState::chartingMode, isStoryMode = PlayState::isStoryMode;
    double startOnTime = PlayState::startOnTime;
    int32_t storyDifficulty = PlayState::storyDifficulty;
    runtime::Ref<tempra::data::Metadata> meta = PlayState::meta;
    std::vector<std::string> difficulties = tempra::utils::DifficultyUtil::difficulties;
    std::optional<std::string> songName = tempra::states::substates::PauseSubState::songName;
  } saved_;
};

}  // namespace overlay_test
