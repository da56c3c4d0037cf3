// Screens that run scripts, entered and left many times: each screen and
// every script host it ran are released once it is left. Under the
// address-sanitizer build the same runs check that nothing leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/HScriptState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;
using runtime::WeakRef;
using tempra::data::scripts::TempraScript;
using tempra::states::PlayState;
using tempra::states::editors::HScriptState;

// Each round adds one screen and its hosts to the lists, so the menu test expects exactly 20 hosts
// and the song test at least 5 * 20 = 100.
constexpr int kRounds = 20;

// A missing file reads as an empty string. For the chart this is caught by the search for its
// first note; a missing script fixture would show only in the host counts.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fixture(const std::string& name) { return fileText(std::string(ZINDLE_FIXTURES) + "/hscript/" + name); }

class ScriptScreensMemory : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    savedScript_ = HScriptState::currentGlobalScript;
    savedSong_ = PlayState::SONG;
    savedMod_ = tempra::Paths::currentModDirectory;
    savedStory_ = PlayState::isStoryMode;
  }
  void TearDown() override {
    // The static instance is dropped first, so the last song's state is not held by it while the
    // other values are put back.
    PlayState::instance = nullptr;
    PlayState::SONG = savedSong_;
    PlayState::isStoryMode = savedStory_;
    tempra::Paths::currentModDirectory = savedMod_;
    HScriptState::currentGlobalScript = savedScript_;
    ScreenGameTest::TearDown();
  }

  // Switches to the screen `make` builds, runs a few frames, remembers the
  // screen and the hosts `hostsOf` finds on it, then leaves for an empty
  // screen.
  template <class Make, class Hosts>
  void enterAndLeave(Make make, Hosts hostsOf) {
    // The skip flags apply to the next transition only, so they are set again before each of the
    // two switches. Otherwise a fade could still be running when the frames counted here are over.
    skipTransitions();
    // The switch is not carried out at once but as the game updates, so the frames have to run
    // before state() gives the new screen.
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromMaker(make));
    frames(10);
    flixel::FlxState* screen = state();
    ASSERT_NE(screen, nullptr) << shownReport();
    // Only weak references are kept. A strong one here would itself keep the screen alive and make
    // the later check fail.
    screens.emplace_back(screen);
    // The hosts have to be collected while the screen is still shown. Their plain pointers become
    // weak references at once and are not used after the screen is left.
    for (TempraScript* host : hostsOf(screen)) hosts.emplace_back(host);
    skipTransitions();
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromMaker(
        [] { return runtime::make<flixel::FlxState>(); }));
    // These frames carry out the switch to the empty screen, and with it the release of the one
    // just left.
    frames(3);
  }
  static void skipTransitions() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  }
  // Of the first `screenCount` screens and `hostCount` hosts, those still
  // alive (each one named in a failure).
  size_t alive(size_t screenCount = SIZE_MAX, size_t hostCount = SIZE_MAX) const {
    // The default limits are cut down to the list sizes, so a plain alive() looks at everything.
    // With alive(20, 100), a 21st screen and the hosts after the first hundred are ignored.
    size_t n = 0;
    for (size_t i = 0; i < std::min(screenCount, screens.size()); ++i)
      if (screens[i]) ++n, ADD_FAILURE() << "screen of round " << i << " is still alive";
    for (size_t i = 0; i < std::min(hostCount, hosts.size()); ++i)
      if (hosts[i]) ++n, ADD_FAILURE() << "host " << i << " (" << hosts[i]->scriptName << ") is still alive";
    return n;
  }

  std::vector<WeakRef<flixel::FlxState>> screens;
  std::vector<WeakRef<TempraScript>> hosts;

 private:
  std::optional<std::string> savedScript_;
  Dynamic savedSong_;
  std::string savedMod_;
  bool savedStory_ = false;
};

TEST_F(ScriptScreensMemory, AMenuScriptScreenLeavesNothingBehind) {
  write("assets/shared/scripts/menus/ModMenu.hx", fixture("menus/ModMenu.hx"));
  // The game starts on an empty screen, so the first round enters from the same kind of screen as
  // the later ones.
  start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
  frame();
  for (int round = 0; round < kRounds; ++round)
    enterAndLeave(
        [] {
          Dynamic args[] = {Dynamic("ModMenu")};
          Dynamic made = runtime::Type::createInstance(
              runtime::Type::resolveClass("tempra.states.editors.HScriptState"), runtime::Args(args, 1));
          return Ref<flixel::FlxState>(made.as<flixel::FlxState>());
        },
        [](flixel::FlxState* screen) {
          std::vector<TempraScript*> found;
          // A screen without a script adds nothing, so a script that failed to load shows up as a
          // host count that is too low.
          if (auto* s = dynamic_cast<HScriptState*>(screen); s && s->script) found.push_back(s->script.get());
          return found;
        });
  // Without this check the next one would pass with nothing to look at, since an empty list has no
  // survivors.
  ASSERT_EQ(hosts.size(), size_t(kRounds)) << "each screen ran its script";
  EXPECT_EQ(alive(), 0u);
}

TEST_F(ScriptScreensMemory, TheDemoSongWithAModsScriptsLeavesNothingBehind) {
  const fs::path built = fs::path(ZINDLE_BUILD_DIR);
  for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
    fs::create_directories((fs::path(root) / dir).parent_path());
    fs::copy(built / dir, fs::path(root) / dir, fs::copy_options::recursive);
  }
  // Five scripts, each loaded for a different reason: the mod itself, the stage, the character,
  // the song and the note type. They account for the 5 in the host count below.
  for (const char* file : {"scripts/badge.hx", "stages/stage.hx", "characters/dad.hx", "songs/spark-step/script.hx",
                           "custom_notetypes/Memory Note.hx"})
    write(std::string("content/memorymod/") + file, fixture(std::string("mod/") + file));
  // The chart's first note takes the mod's note type, so its script runs too.
  const std::string chartPath = root + "/assets/songs/spark-step/spark-step.json";
  std::string chart = fileText(chartPath);
  // The text must match the chart exactly, spaces included. Only the last field changes, from an
  // empty string to Memory Note, the file name of the mod's note type script.
  const std::string plain = "[4000, 3, 0, \"\"]";
  // If the text were not found, replace() would be given npos and throw, so the test stops here
  // with a clearer message.
  ASSERT_NE(chart.find(plain), std::string::npos) << "the demo chart's first note moved";
  chart.replace(chart.find(plain), plain.size(), "[4000, 3, 0, \"Memory Note\"]");
  write("assets/songs/spark-step/spark-step.json", chart);
  tempra::Paths::currentModDirectory = "memorymod";
  PlayState::isStoryMode = false;
  start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
  frame();
  auto enterSong = [this] {
    // The song is loaded again for each round and has to be set before the switch, because
    // PlayState is made without arguments.
    PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
    enterAndLeave([] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); },
                  [](flixel::FlxState* screen) {
                    std::vector<TempraScript*> found;
                    // The script list may be null, and entries that are not a TempraScript are
                    // left out.
                    if (auto* s = dynamic_cast<PlayState*>(screen); s && s->funkyScripts)
                      for (const Dynamic& d : s->funkyScripts->items)
                        if (auto* host = d.as<TempraScript>()) found.push_back(host);
                    return found;
                  });
  };
  for (int round = 0; round < kRounds; ++round) enterSong();
  // A lower bound, not an exact count, since the copied content may bring scripts of its own. It
  // guards against a pass in which the mod's scripts never ran.
  ASSERT_GE(hosts.size(), size_t(5 * kRounds))
      << "the mod's, the song's, the stage's, the character's and the note type's scripts";
  // The hosts of the song last left stay reachable until the next song's
  // state is built; nothing accumulates beyond that.
  const size_t screenCount = screens.size(), hostCount = hosts.size();
  PlayState::instance = nullptr;
  // One more song pushes out what the 20th left behind. Its own screen and hosts may still be
  // reachable afterwards, so the counts taken before it limit the check to the first 20 rounds.
  enterSong();
  EXPECT_EQ(alive(screenCount, hostCount), 0u);
}

}  // namespace
