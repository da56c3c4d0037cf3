// Screens that scripts make or change, drawn offscreen at a fixed frame and
// compared with reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Map.h"
#include "runtime/Type.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/HScriptState.h"
#include "tempra/support/ScreenGame.h"
#include "support/LinkTree.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::states::PlayState;
using tempra::states::editors::HScriptState;

// A file that cannot be opened gives an empty string, not an error, so a misspelt fixture name
// shows up only later, as a script with no content.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZINDLE_FIXTURES) + "/hscript/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScriptPictures : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    // Creating assets/shared also creates assets, the folder in which the fonts are then placed.
    fs::create_directories(root + "/assets/shared");
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    // Without this the first state could play its opening transition, and the picture might catch
    // the transition over the screen.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    savedScript_ = HScriptState::currentGlobalScript;
  }
  void TearDown() override {
    // The script name is static and outlives the screen, so the earlier value is put back for the
    // tests that follow.
    HScriptState::currentGlobalScript = savedScript_;
    ScreenGameTest::TearDown();
  }

  // Opens an offscreen window, starts the game with `open`, runs `seconds`
  // of frames and compares the frame with the golden picture `name`.
  void shoot(const std::function<void()>& open, double seconds, const std::string& name) {
    // The shared test context is given up before this method opens a window with a device of its
    // own.
    testsupport::GlTestContext::release();
    platform::app::Application app;
    platform::app::WindowConfig config;
    // The size is fixed and the window cannot be resized, so the frame read back has the same
    // dimensions on each run.
    config.width = 1280;
    config.height = 720;
    config.resizable = false;
    try {
      app.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      // Where no offscreen window can be opened the test is skipped, not failed. GTEST_SKIP
      // returns from this method only, so a caller should have nothing after shoot() that relies
      // on a drawn frame; both tests below end with that call.
      GTEST_SKIP() << e.what();
    }
    open();
    // A visible cursor would make the picture depend on where the pointer happens to be. This
    // comes after open(), which starts the game.
    FlxG::mouse->set_visible(false);
    app.device().setTarget(nullptr);
    // Seconds become frames at 50 to the second, and adding 0.5 rounds to the nearest: 0.5 s gives
    // int(25.5) = 25 frames and 1.5 s gives int(75.5) = 75. The frame already run inside open()
    // comes on top.
    frames(int(seconds * 50 + 0.5));
    EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(app.device().readPixels()), name, 6));
    // The order matters: the pixels have been read, then the state is destroyed, the game dropped
    // and the bitmap cache reset, and the window closes last. What these hold on the graphics
    // device has to go while the device still exists.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    if (FlxG::bitmap) FlxG::bitmap->reset();
    app.close();
  }

 private:
  std::optional<std::string> savedScript_;
};

TEST_F(ScriptPictures, AMenuScriptTakesTheScreenOverWithASpriteAndAText) {
  // The script must be in place before the game starts, because the state made below is given only
  // its name, ModMenu.
  write("assets/shared/scripts/menus/ModMenu.hx", fixture("menus/ModMenu.hx"));
  shoot(
      [this] {
        start(flixel::FlxGame::InitialState::fromMaker([] {
          Dynamic args[] = {Dynamic("ModMenu")};
          // The state is made through its class name and a dynamic argument, so the picture also
          // depends on the class being known to runtime::Type.
          Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.states.editors.HScriptState"),
                                                       runtime::Args(args, 1));
          return Ref<flixel::FlxState>(made.as<flixel::FlxState>());
        }));
        frame();
        // An ASSERT inside this lambda leaves only the lambda. shoot() still runs its frames and
        // compares the picture, so one wrong screen can be reported twice.
        ASSERT_NE(dynamic_cast<HScriptState*>(state()), nullptr) << shownReport();
        EXPECT_NE(dynamic_cast<HScriptState*>(state())->script, nullptr);
      },
      0.5, "tempra-scripts/mod_menu_screen");
}

// The demo song under a mod whose scripts folder holds one script that does
// not parse and one that pins a badge to the gameplay display, with the
// bot playing: the parse error's red line and the badge are on screen.
class ModSongPictures : public ScriptPictures {
 protected:
  void SetUp() override {
    ScriptPictures::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    for (const char* dir : {"assets/shared", "assets/songs/spark-step", "content"}) {
      // Only the parent is created here; the recursive copy makes the last folder itself.
      // assets/shared already exists from the base SetUp, and the copy merges into it. A file
      // already present would throw, as no overwrite option is given.
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(built / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    for (const char* file : {"broken.hx", "badge.hx"})
      write(std::string("content/picturemod/scripts/") + file, fixture(std::string("mod/scripts/") + file));
    saved_ = {PlayState::isStoryMode, PlayState::SONG, tempra::Paths::currentModDirectory};
    PlayState::isStoryMode = false;
    tempra::Paths::currentModDirectory = "picturemod";
    // The settings map can still be null when no earlier code has loaded the preferences, so it is
    // created before the bot is switched on.
    if (!ClientPrefs::gameplaySettings) ClientPrefs::gameplaySettings = runtime::make<runtime::StringMap>();
    ClientPrefs::gameplaySettings->set(Dynamic("botplay"), Dynamic(true));
  }
  void TearDown() override {
    ClientPrefs::gameplaySettings->remove(Dynamic("botplay"));
    // The static instance is cleared by hand, as it would otherwise go on referring to the song's
    // state after the test.
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::SONG = saved_.song;
    tempra::Paths::currentModDirectory = saved_.mod;
    ScriptPictures::TearDown();
  }

 private:
  // SetUp fills this from a braced list, so the order of the members must stay story flag, song,
  // mod directory.
  struct {
    bool story = false;
    Dynamic song;
    std::string mod;
  } saved_;
};

TEST_F(ModSongPictures, TheParseErrorLineAndTheWorkingScriptsBadgeShowWhileTheBotPlays) {
  shoot(
      [this] {
        // The song goes into the static first, because PlayState is constructed without arguments
        // and has no other way here to be told which chart to play.
        PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
        start(flixel::FlxGame::InitialState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
        frame();
        auto* play = dynamic_cast<PlayState*>(state());
        ASSERT_NE(play, nullptr) << shownReport();
        EXPECT_TRUE(play->cpuControlled);
        // Each comparison adds 0 or 1, and entries that are not a TempraScript are passed over. A
        // total of 1 means the badge script runs, and runs once; 2 would mean it was loaded twice.
        int working = 0;
        for (const Dynamic& d : play->hscriptArray->items)
          if (auto* host = d.as<tempra::data::scripts::TempraScript>())
            working += host->scriptName == "content/picturemod/scripts/badge.hx";
        EXPECT_EQ(working, 1);
        ASSERT_TRUE(play->luaDebugGroup);
        ASSERT_EQ(play->luaDebugGroup->members.size(), 1u) << "one red line, for the script that does not parse";
        auto* line = dynamic_cast<flixel::text::FlxText*>(play->luaDebugGroup->members[0].get());
        ASSERT_NE(line, nullptr);
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // parser's own wording after the colon is left open.
        EXPECT_EQ(line->text.rfind("[content/picturemod/scripts/broken.hx]: PARSING ERROR: ", 0), 0u) << line->text;
        // The colour is written alpha first: FF for opaque, then full red with no green or blue.
        EXPECT_EQ(line->color, 0xFFFF0000u);
      },
      // Still in the count-in, where the song clock runs on the frames
      // alone: once the music plays it follows the audio device's clock.
      1.5, "tempra-scripts/mod_song_scripts");
}

}  // namespace
