/*
 * Builds a small game folder under the test's root, with pictures, sounds, fonts and shaders
 * linked from the build tree and weeks and charts written as JSON, and gives tests the means to
 * drive a menu over it. SetUp must run before a state is started, because the state reads those
 * files and the save as it opens. Tests then send key events to the stage, run frames and look at
 * the sounds, the camera, the requested state and the playlist. The statics the menus share with
 * gameplay are kept in SetUp and restored in TearDown, so tests do not depend on their order.
 */
#pragma once
// The song menus over a test mod of three weeks: "alpha" (three songs,
// unlocked), "hidden" (left out of story mode) and "week2" (locked behind
// alpha), with charts for alpha's songs, the bundled pictures, sounds,
// fonts and shaders, a bound main slot, and the statics the menus write
// put back after each test.

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Array.h"
#include "tempra/GameFixture.h"
#include "tempra/Paths.h"
#include "tempra/data/StageData.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/support/ScreenGame.h"
#include "support/LinkTree.h"

namespace menus_test {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kE = 69, kQ = 81, kR = 82,
              kControl = 17;

class SongMenusTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    // These two are real folders, with only chosen subfolders linked in, so the weeks and songs
    // written below land under root and not in the build tree.
    fs::create_directories(root + "/assets/shared");
    fs::create_directories(root + "/content");
    testsupport::linkTree(built / "assets/shared/images", root + "/assets/shared/images");
    testsupport::linkTree(built / "assets/shared/sounds", root + "/assets/shared/sounds");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    // The content fonts and shaders are optional in a build, so each is linked only if it exists.
    if (fs::exists(built / "content/fonts"))
      testsupport::linkTree(built / "content/fonts", root + "/content/fonts");
    if (fs::exists(built / "content/shaders"))
      testsupport::linkTree(built / "content/shaders", root + "/content/shaders");
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
    // The order here sets the week indexes. With every week listed, alpha is 0, hidden 1 and week2
    // 2; story mode leaves hidden out, so there week2 is index 1.
    write("assets/shared/weeks/weekList.txt", "alpha\nhidden\nweek2\n");
    // The last argument gives the beans by difficulty, starting at normal: 2 for normal and 4 for
    // hard.
    write("assets/shared/weeks/alpha.json", week(
        R"([["Big Hill", "red", [10, 20, 300], "Composer A"], ["Second", "red", [10, 20, 30], "Composer B"],
            ["Third", "green", [1, 2], "Composer C"]])",
        "week1", "Opening Night", "", true, false, "[2, 4]"));
    write("assets/shared/weeks/hidden.json",
          week(R"([["Hidden Song", "green", [50, 60, 70], "X"]])", "hidden", "Hidden", "", true, true, "[1, 1]"));
    write("assets/shared/weeks/week2.json",
          week(R"([["Locked Song", "red", [90, 90, 90], "Y"]])", "week2", "Second Night", "alpha", false, false, "[3]"));
    // Writes six charts, such as content/songs/big-hill/big-hill.json and big-hill-hard.json. The
    // songs of hidden and week2 get none, so a test cannot start them.
    for (const char* song : {"big-hill", "second", "third"})
      for (const char* suffix : {"", "-hard"})
        write(std::string("content/songs/") + song + "/" + song + suffix + ".json", chart(song, suffix));
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    using tempra::states::PlayState;
    storyPlaylist_ = PlayState::storyPlaylist;
    isStoryMode_ = PlayState::isStoryMode;
    storyWeek_ = PlayState::storyWeek;
    storyDifficulty_ = PlayState::storyDifficulty;
    weekCompleted_ = tempra::states::StoryMenuState::weekCompleted;
    // A new map takes the place of the old one, so marking weeks completed in a test leaves the
    // kept map as it was.
    tempra::states::StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();
  }
  void TearDown() override {
    // Runs while the game's sound front end may still be in use; both checks are needed because a
    // test can end before any music was started.
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    using tempra::states::PlayState;
    PlayState::storyPlaylist = storyPlaylist_;
    PlayState::isStoryMode = isStoryMode_;
    PlayState::storyWeek = storyWeek_;
    PlayState::storyDifficulty = storyDifficulty_;
    tempra::states::StoryMenuState::weekCompleted = weekCompleted_;
    tempra::data::StageData::forceNextDirectory.reset();
    tempra::data::WeekData::weeksList.clear();
    tempra::data::WeekData::weeksLoaded->clear();
    ScreenGameTest::TearDown();
  }

  // Joins the text without escaping. `songs` and `beans` are inserted as raw JSON arrays, while
  // the three names go between quotes and so must not contain quotes or backslashes.
  static std::string week(const std::string& songs, const std::string& weekName, const std::string& storyName,
                          const std::string& weekBefore, bool unlocked, bool hideStory, const std::string& beans) {
    return "{\"songs\": " + songs + ", \"weekCharacters\": [\"dad\", \"bf\", \"gf\"], \"weekBackground\": \"stage\"," +
           " \"weekBefore\": \"" + weekBefore + "\", \"storyName\": \"" + storyName + "\", \"weekName\": \"" +
           weekName + "\", \"freeplayColor\": [1, 2, 3], \"startUnlocked\": " + (unlocked ? "true" : "false") +
           ", \"hiddenUntilUnlocked\": false, \"hideStoryMode\": " + (hideStory ? "true" : "false") +
           ", \"hideFreeplay\": false, \"difficulties\": \"\", \"beanDiffs\": " + beans + "}";
  }
  // A chart whose name tells which file it came from.
  static std::string chart(const std::string& song, const std::string& suffix) {
    return "{\"song\": {\"song\": \"" + song + suffix + "\", \"notes\": [], \"events\": [], \"bpm\": 100," +
           " \"needsVoices\": false, \"speed\": 1, \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\"}}";
  }

  // A key as the stage reports it: letters come with their character, as
  // a real keyboard sends them.
  static void keyDown(int key) { send(key, true); }
  static void keyUp(int key) { send(key, false); }
  // The key held down over one frame; up again after it.
  void press(int key) {
    keyDown(key);
    frame();
    keyUp(key);
  }
  // Both keys go down before the frame, so the state sees them in the same update. This is how a
  // test checks that two keys for one action count once.
  void pressTogether(int a, int b) {
    keyDown(a);
    keyDown(b);
    frame();
    keyUp(a);
    keyUp(b);
  }
  // Seconds of 20 ms frames.
  void seconds(double s) { frames(int(s * 50 + 0.5)); }

  // How many sounds of that name play now.
  int playing(const std::string& sound) const {
    runtime::Ref<flixel::sound::SoundAsset> asset = tempra::Paths::sound(sound);
    int count = 0;
    for (const auto& member : flixel::FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      // Sounds are matched by their data, not by name, and only members of the sound list are
      // searched. If the asset was not found, the result is 0 and nothing is dereferenced.
      if (played && played->get_playing() && asset && played->data() == asset->data) ++count;
    }
    return count;
  }
  // Call this before an action whose sound is to be counted: a stopped sound no longer counts in
  // playing(), so earlier ones do not add to the result.
  void stopSounds() const {
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get())) s->stop();
  }
  bool shaking() const { return flixel::FlxG::camera && flixel::FlxG::camera->_fxShakeDuration > 0; }
  // The state a switch was requested to, before the game builds it.
  flixel::FlxState* requested() const { return game ? game->_nextState.state() : nullptr; }

  static void send(int key, bool down) {
    platform::input::KeyboardEvent e;
    e.keyCode = key;
    // Q (81) becomes 113, 'q', while Escape (27) and the arrows (37 to 40) fall outside the
    // letters and get 0.
    e.charCode = key >= 'A' && key <= 'Z' ? key + 32 : 0;
    if (down)
      platform::app::Stage::current().keyDown.dispatch(e);
    else
      platform::app::Stage::current().keyUp.dispatch(e);
  }

  // Gives an empty list both when no playlist is set and when it has no songs.
  std::vector<std::string> playlist() const {
    std::vector<std::string> names;
    if (tempra::states::PlayState::storyPlaylist)
      for (const auto& v : tempra::states::PlayState::storyPlaylist->items) names.push_back(v.toString());
    return names;
  }

  // As members these are constructed before SetUp runs and destroyed after TearDown, so they span
  // everything a test does to the statics.
  tempra_test::StaticsSnapshot scores_{"tempra.data.Highscore"};
  tempra_test::StaticsSnapshot freeplay_{"tempra.states.FreeplayState"};
  tempra_test::StaticsSnapshot story_{"tempra.states.StoryMenuState"};

 private:
  runtime::Ref<runtime::Array> storyPlaylist_;
  bool isStoryMode_ = false;
  int32_t storyWeek_ = 0, storyDifficulty_ = 1;
  runtime::Ref<runtime::StringMap> weekCompleted_;
};

}  // namespace menus_test
