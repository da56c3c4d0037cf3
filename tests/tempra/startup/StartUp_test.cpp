/*
 * Exercises the program's start-up: window settings and metadata, the choice of the content root,
 * the splash, the services readied by Init, and Main with its overlay on a display root. The game
 * cases use fixtures built on ScreenGameTest: a case writes image, mod or save files, starts a
 * game on a chosen state, steps it by frames and then looks at what changed. Much of what start-up
 * sets is static and outlives a case, so fixtures and tests note such values and put them back, or
 * reset them to a known one. Saved data reaches the start-up through storage: a case binds the
 * slot that Init opens, fills it and flushes it before the game starts. The last case hooks
 * Init::afterStep to watch effects appear step by step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "ApplicationMain.h"
#include "Main.h"
#include "ManifestResources.h"
#include "Splash.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/backend/Init.h"
#include "tempra/api/DiscordClient.h"
#include "platform/presence/PresenceKit.h"
#include "tempra/backend/TempraRatioScaleMode.h"
#include "tempra/plugins/HotReloadPlugin.h"
#include "tempra/plugins/StateSwitchPlugin.h"
#include "tempra/states/FlashingState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/states/TitleState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;

// ---- The window record and the metadata ----

TEST(ApplicationConfigTest, ConfigFieldsLandInTheWindowOrItsContext) {
  struct Case {
    const char* name;
    Dynamic config;
    int width;
    bool vsync;
  };
  // A null config gives the defaults, and each further row changes at most one of them. The names
  // in the "unknown" row match no window field, so they must leave width at 1280 and vsync off
  // instead of failing.
  const Case cases[] = {
      {"none", Dynamic(), 1280, false},
      {"width", Dynamic(runtime::makeAnon({{"width", Dynamic(960)}})), 960, false},
      {"vsync", Dynamic(runtime::makeAnon({{"vsync", Dynamic(true)}})), 1280, true},
      {"unknown", Dynamic(runtime::makeAnon({{"colour", Dynamic(3)}, {"wobble", Dynamic(true)}})), 1280, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::app::WindowConfig w = ApplicationMain::windowConfig(c.config);
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.vsync, c.vsync);
    EXPECT_EQ(w.height, 720);
    EXPECT_EQ(w.title, "Vs. Zindle");
    EXPECT_EQ(w.frameRate, 60);
    EXPECT_TRUE(w.resizable);
    EXPECT_FALSE(w.fullscreen);
    EXPECT_TRUE(w.hardware && w.depth && w.stencil);
    EXPECT_EQ(w.colorDepth, 32);
  }
}

TEST(ApplicationConfigTest, MetadataNamesTheGameAndItsSaveFolder) {
  // setMetadata() also writes these two process-wide names, so they are copied first and written
  // back at the end. The checks between are EXPECTs, which carry on after a failure, so the
  // restore is still reached; an ASSERT there would return early and leave the names changed for
  // later cases.
  const std::string company = flixel::util::_FlxSave::FlxSharedObject::applicationCompany;
  const std::string file = flixel::util::_FlxSave::FlxSharedObject::applicationFile;
  ApplicationMain::setMetadata();
  auto& meta = platform::app::Application::meta();
  EXPECT_EQ(meta["build"], "3");
  EXPECT_EQ(meta["company"], "KorvoTeam");
  EXPECT_EQ(meta["file"], "Vs. Zindle");
  EXPECT_EQ(meta["name"], "Vs. Zindle");
  EXPECT_EQ(meta["version"], "0.2.7");
  // Ties the metadata's version to the constant in Main, so changing one without the other fails
  // here.
  EXPECT_EQ(meta["version"], Main::TEMPRA_VERSION);
  EXPECT_EQ(flixel::util::_FlxSave::FlxSharedObject::applicationCompany, "KorvoTeam");
  EXPECT_EQ(flixel::util::_FlxSave::FlxSharedObject::applicationFile, "Vs. Zindle");
  flixel::util::_FlxSave::FlxSharedObject::applicationCompany = company;
  flixel::util::_FlxSave::FlxSharedObject::applicationFile = file;
}

TEST(MainTest, VersionsAndStartRecord) {
  EXPECT_EQ(Main::MARLO_VERSION, "0.5.2h");
  EXPECT_EQ(Main::OSK_VERSION, "0.2");
  EXPECT_EQ(Main::TEMPRA_VERSION, "0.2.7");
  EXPECT_EQ(Main::startMeta->width, 1280);
  EXPECT_EQ(Main::startMeta->height, 720);
  EXPECT_EQ(Main::startMeta->fps, 60);
  EXPECT_FALSE(Main::startMeta->skipSplash);
  EXPECT_FALSE(Main::startMeta->startFullScreen);
  // The record is static, so this holds only as long as the cases that swap initialState put
  // Init's class back.
  EXPECT_EQ(Main::startMeta->initialState, tempra::backend::Init::staticClassSlot()) << "before any splash ran";
  EXPECT_EQ(Main::startMeta->initialState->superName(), "flixel.FlxState");
}

TEST(MainTest, ScriptsReadAndWriteTheStartRecordByName) {
  // Goes through the class registry and field names, as a script would, without touching the C++
  // member directly. The write further down is then checked on Main::startMeta, which shows that
  // reflection hands out the record and not a copy.
  const Dynamic meta = runtime::Reflect::field(Dynamic(runtime::Type::resolveClass("Main")), runtime::Symbol("startMeta"));
  const std::pair<const char*, Dynamic> fields[] = {
      {"width", Dynamic(1280)},        {"height", Dynamic(720)},          {"fps", Dynamic(60)},
      {"skipSplash", Dynamic(false)}, {"startFullScreen", Dynamic(false)},
      {"initialState", Dynamic(runtime::Type::resolveClass("tempra.backend.Init"))},
  };
  for (const auto& [name, value] : fields)
    EXPECT_TRUE(runtime::Reflect::getProperty(meta, runtime::Symbol(name)) == value) << name;
  const Dynamic title(runtime::Type::resolveClass("tempra.states.TitleState"));
  runtime::Reflect::setProperty(meta, runtime::Symbol("initialState"), title);
  EXPECT_EQ(Main::startMeta->initialState, tempra::states::TitleState::staticClassSlot()) << "the record itself";
  Main::startMeta->initialState = tempra::backend::Init::staticClassSlot();
}

// ---- Libraries, fonts and the content root ----

// The title screen, or the first-start screen it hands over to at once
// when nothing says the game has started before.
bool titleOrFirstStart(flixel::FlxState* state) {
  // A null state gives false, because dynamic_cast of a null pointer yields null.
  return dynamic_cast<tempra::states::TitleState*>(state) || dynamic_cast<tempra::states::FlashingState*>(state);
}

// Builds a small folder tree for choosing a root: "work" and "program" each hold an assets folder,
// "empty" holds none. The process id in the name keeps two test processes running at once out of
// each other's tree.
class ManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("h45-manifest-" + std::to_string(::getpid()));
    fs::create_directories(dir / "work" / "assets");
    fs::create_directories(dir / "program" / "assets");
    fs::create_directories(dir / "empty");
    // Stays without a value when no root had been chosen yet; TearDown() then leaves the root
    // unset.
    oldRoot = ManifestResources::rootPath;
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Put the build's content root back for the tests that follow.
    ManifestResources::rootPath.reset();
    // Goes through init() instead of assigning the string, so that the library paths built from
    // the root are restored along with it.
    if (oldRoot) choose(*oldRoot);
  }
  // A start-up of its own: the root is chosen once a process, so the one
  // chosen before is forgotten first.
  static void choose(const std::string& root) {
    ManifestResources::rootPath.reset();
    ManifestResources::init(Dynamic(runtime::makeAnon({{"rootPath", Dynamic(root)}})));
  }
  fs::path dir;
  std::optional<std::string> oldRoot;
};

TEST_F(ManifestTest, RootPathEndsInOneSlash) {
  // Both spellings must give "/x/": a missing slash is added and one already there is not doubled.
  // The library paths are joined straight onto the root, so "/x" without its slash would give
  // "/xmanifest/videos.json".
  for (const char* given : {"/x", "/x/"}) {
    SCOPED_TRACE(given);
    choose(given);
    ASSERT_TRUE(ManifestResources::rootPath);
    EXPECT_EQ(*ManifestResources::rootPath, "/x/");
    EXPECT_EQ(ManifestResources::libraryPaths["videos"], "/x/manifest/videos.json");
    EXPECT_EQ(ManifestResources::libraryPaths["libvlc"], "/x/manifest/libvlc.json");
    EXPECT_EQ(ManifestResources::libraryPaths["default"], "/x/manifest/default.json");
  }
}

TEST_F(ManifestTest, TheRootIsChosenOnceAndALaterInitChangesNothing) {
  choose(dir.string());
  const std::string chosen = *ManifestResources::rootPath;
  // Tries both a different explicit root and a null config, since either could replace the choice:
  // the first by its value, the second by a fresh search for a folder.
  for (const Dynamic& config : {Dynamic(runtime::makeAnon({{"rootPath", Dynamic("/")}})), Dynamic()}) {
    try {
      ManifestResources::init(config);
      // Records the failure without leaving the loop, so the checks below still tell whether the
      // root was changed.
      ADD_FAILURE() << "a second init ran";
    } catch (const runtime::Error& e) {
      EXPECT_NE(e.value().toString().find("chosen once, at start-up: it stays " + chosen), std::string::npos)
          << e.value().toString();
    }
    EXPECT_EQ(*ManifestResources::rootPath, chosen);
    EXPECT_EQ(flixel::system::frontEnds::AssetFrontEnd::contentRoot(), chosen);
    EXPECT_EQ(ManifestResources::libraryPaths["default"], chosen + "manifest/default.json");
  }
}

// Separates three kinds of library: "songs" is registered at once with nothing in it, "videos" and
// "default" are listed to be loaded by name, and "libvlc" has a manifest path but no entry among
// the libraries.
TEST_F(ManifestTest, SongsAreReadyAndTheOthersLoadByName) {
  choose(dir.string());
  EXPECT_EQ(ManifestResources::preloadLibraries, (std::vector<std::string>{"songs"}));
  EXPECT_EQ(ManifestResources::preloadLibraryNames, (std::vector<std::string>{"videos", "default"}));
  EXPECT_TRUE(ManifestResources::libraries.at("songs").empty());
  EXPECT_FALSE(ManifestResources::libraries.count("libvlc"));
}

TEST_F(ManifestTest, TheWorkingFolderWinsOverTheProgramsWhenItHoldsAssets) {
  const std::string work = (dir / "work").string(), program = (dir / "program").string(),
                    empty = (dir / "empty").string();
  // Both folders hold assets here, so this shows the precedence of the first argument; the next
  // line shows the fallback when the first has none.
  EXPECT_EQ(ManifestResources::findContentRoot(work, program), work + "/");
  EXPECT_EQ(ManifestResources::findContentRoot(empty, program), program + "/");
  try {
    ManifestResources::findContentRoot(empty, empty + "/nowhere");
    FAIL() << "no content root";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    // The closing bracket is part of the search on purpose. The first path is a prefix of the
    // second, so looking for it alone would also succeed in a message that named only
    // ".../empty/nowhere".
    EXPECT_NE(text.find(empty + ")"), std::string::npos) << text;
    EXPECT_NE(text.find(empty + "/nowhere"), std::string::npos) << text;
  }
}

// ---- The splash ----

// Ends the running game object as the fixture does, so a case can start anew.
class StartUpGameTest : public game_test::ScreenGameTest {
 protected:
  // Needs a game to be set, but copes with one that has no state yet. The state is destroyed while
  // the game still exists, and the pointer to it is cleared before the game reference is dropped.
  void endGame() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
};

class SplashTest : public StartUpGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    oldInitial = Main::startMeta->initialState;
    // The splash hands over to a screen that does nothing at start-up.
    Main::startMeta->initialState = tempra::states::TitleState::staticClassSlot();
    // Auto-pause is forced on so that both changes can be seen: the splash switches it off while
    // it runs and must switch it back on when it hands over.
    autoPause = FlxG::autoPause;
    FlxG::autoPause = true;
  }
  void TearDown() override {
    Main::startMeta->initialState = oldInitial;
    FlxG::autoPause = autoPause;
    ScreenGameTest::TearDown();
  }
  // Null as soon as another state is current, which is how the cases notice the hand-over.
  Splash* splash() const { return dynamic_cast<Splash*>(state()); }

  const runtime::ClassInfo* oldInitial = nullptr;
  bool autoPause = true;
};

TEST_F(SplashTest, WaitsASecondThenRunsTheEntranceHoldAndFadeBeforeHandingOver) {
  // The text file sits beside the only image to show that the splash picks from images alone; the
  // trace written when the logo appears must name the image and not the text file.
  writePng("assets/shared/images/branding/onlyone.png", 40, 20, 0xFF00FF00);
  write("assets/shared/images/branding/notes.txt");
  start(flixel::FlxGame::InitialState::of<Splash>());
  frame();
  ASSERT_TRUE(splash());
  EXPECT_FALSE(FlxG::autoPause);
  // The first second: no logo, and the skip keys do nothing.
  frames(20);
  // Pressed in the middle of the wait. The frames asked for up to the check add up to 1 + 20 + 20
  // = 41, short of the 52 after which the other cases find a logo.
  tap(32);
  tap(13);
  frames(20);
  ASSERT_TRUE(splash());
  EXPECT_FALSE(splash()->logo);

  // Phases seen frame by frame until the splash hands over.
  enum Phase { Hidden, Stretch, Squash, Settle, Hold, Fade };
  std::vector<Phase> phases;
  int frameCount = 0;
  bool traced = false;
  // The limit of 400 frames stops a splash that never hands over from hanging the run; the checks
  // after the loop then report it.
  while (splash() && frameCount++ < 400) {
    frame();
    // Fetched again after each frame, because the frame may have switched states and an earlier
    // pointer would no longer be valid. Null here leads back to the loop condition, which ends the
    // loop.
    Splash* s = splash();
    if (!s || !s->logo) continue;
    // Done once, at the first frame with a logo, while the latest trace is still the one that
    // names the chosen file.
    if (!traced) {
      ASSERT_FALSE(traces.empty());
      EXPECT_NE(traces.back().find("onlyone.png"), std::string::npos) << traces.back();
      EXPECT_EQ(traces.back().find("notes.txt"), std::string::npos) << traces.back();
      EXPECT_FALSE(FlxG::mouse->visible);
      traced = true;
    }
    auto& logo = *s->logo;
    const double sx = logo.scale->x, sy = logo.scale->y;
    Phase p;
    // The order of these tests matters. The two extreme scales are matched exactly, then alpha is
    // looked at before the scale of 1, so a logo at scale 1 with alpha 0.5 counts as Fade and only
    // a fully opaque one as Hold. What is left is Settle: scale 1.1 by 0.8 at full alpha, for
    // instance. An in-between scale on the way from stretch to squash would also count as Settle
    // and break the expected sequence, so that change has to be a jump.
    if (!logo.visible)
      p = Hidden;
    else if (sx == 0.2 && sy == 1.25)
      p = Stretch;
    else if (sx == 1.25 && sy == 0.5)
      p = Squash;
    else if (logo.alpha < 1)
      p = Fade;
    else if (sx == 1 && sy == 1)
      p = Hold;
    else
      p = Settle;
    // Frames in the same phase collapse into one entry, so the durations don't matter, but a
    // return to an earlier phase is recorded again and fails the comparison.
    if (phases.empty() || phases.back() != p) phases.push_back(p);
    // The logo stays centred whatever its scale.
    EXPECT_NEAR(logo.x + logo.width / 2, 640, 1);
    EXPECT_NEAR(logo.y + logo.height / 2, 360, 1);
  }
  EXPECT_EQ(phases, (std::vector<Phase>{Hidden, Stretch, Squash, Settle, Hold, Fade}));
  frame();
  EXPECT_TRUE(titleOrFirstStart(state()));
  EXPECT_TRUE(FlxG::autoPause);
}

TEST_F(SplashTest, SkipKeysFinishAtOnceOnceTheLogoExists) {
  for (int key : {32, 13}) {
    SCOPED_TRACE(key);
    writePng("assets/shared/images/branding/logo.png");
    start(flixel::FlxGame::InitialState::of<Splash>());
    // Enough frames to get past the opening wait, so the logo exists and the keys are listened to.
    frames(52);
    ASSERT_TRUE(splash() && splash()->logo);
    tap(key);
    frames(2);
    EXPECT_TRUE(titleOrFirstStart(state()));
    EXPECT_TRUE(FlxG::autoPause);
    // Each key gets a game of its own; the next pass starts the splash from the beginning.
    endGame();
  }
}

TEST_F(SplashTest, PicksAmongSeveralLogosAtRandom) {
  // Told apart by their widths.
  writePng("assets/shared/images/branding/a.png", 2, 2);
  writePng("assets/shared/images/branding/b.png", 3, 2);
  writePng("assets/shared/images/branding/c.png", 4, 2);
  std::set<int> seen;
  // Stops once the three widths have been seen. If the picks are even and independent, the chance
  // that 30 draws miss at least one logo is about 3 * (2/3)^30, or 0.000016, so a failure points
  // to the choice and not to bad luck.
  for (int run = 0; run < 30 && seen.size() < 3; ++run) {
    start(flixel::FlxGame::InitialState::of<Splash>());
    frames(52);
    ASSERT_TRUE(splash() && splash()->logo);
    // Reads the width of the graphic, which is the image's own, because the sprite's scale changes
    // during the entrance.
    seen.insert(int(splash()->logo->graphic->width));
    endGame();
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(SplashTest, AnEmptyBrandingFolderGoesStraightOn) {
  // The folder exists but holds nothing, so there is no logo to pick. The splash still has to
  // reach the next screen, with one warning and no more.
  mkdir("assets/shared/images/branding");
  start(flixel::FlxGame::InitialState::of<Splash>());
  frames(53);
  EXPECT_TRUE(titleOrFirstStart(state()));
  EXPECT_EQ(warnings.size(), 1u);
}

// ---- Start-up of the services ----

// Counts the presence layer's calls.
struct CountingKit : tempra::api::PresenceKit::Backend {
  // Guards both counters. The tests take the same lock before reading them, so a call arriving on
  // another thread cannot race with the read.
  std::mutex lock;
  int starts = 0, shutdowns = 0;
  void start(const tempra::api::PresenceKit::Options&) override {
    std::lock_guard<std::mutex> g(lock);
    ++starts;
  }
  void shutdown() override {
    std::lock_guard<std::mutex> g(lock);
    ++shutdowns;
  }
};

// Gives each case a presence client that has not started, a counting backend, and the names from
// which the save path is formed. The scale mode and the completed weeks are kept by reference and
// put back, since Init replaces them.
class InitStartUpTest : public StartUpGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    kit = std::make_shared<CountingKit>();
    // Installed before the shutdown below, so whatever that call passes on goes to this case's kit
    // and not to an earlier backend.
    tempra::api::PresenceKit::setBackend(kit);
    tempra::api::DiscordClient::shutdown();
    // Cleared by hand so that the next Init sees a client that has never been initialised and
    // starts it again.
    tempra::api::DiscordClient::isInitialized = false;
    scaleMode = FlxG::scaleMode;
    weeks = tempra::states::StoryMenuState::weekCompleted;
    // These two names make up the save path the cases expect, with the space in the file name
    // turned into a hyphen.
    flixel::util::_FlxSave::FlxSharedObject::applicationCompany = "KorvoTeam";
    flixel::util::_FlxSave::FlxSharedObject::applicationFile = "Vs. Zindle";
  }
  void TearDown() override {
    // The client is shut down while its backend is still installed; only then is the backend taken
    // away.
    tempra::api::DiscordClient::shutdown();
    tempra::api::PresenceKit::setBackend(nullptr);
    tempra::states::StoryMenuState::weekCompleted = weeks;
    flixel::util::_FlxSave::FlxSharedObject::applicationCompany.clear();
    flixel::util::_FlxSave::FlxSharedObject::applicationFile.clear();
    if (FlxG::plugins) FlxG::plugins->list.clear();
    ScreenGameTest::TearDown();
    // Comes after the base teardown, so the earlier scale mode is the last one set.
    FlxG::set_scaleMode(scaleMode);
  }
  std::shared_ptr<CountingKit> kit;
  runtime::Ref<flixel::system::scaleModes::BaseScaleMode> scaleMode;
  runtime::Ref<runtime::StringMap> weeks;
};

TEST_F(InitStartUpTest, ReadiesTheServicesInOrderAndOpensTheTitleScreen) {
  // The first pass has no weeks saved by this case, the second has "week1" stored, so the same
  // checks cover both an empty start and one that must read the save.
  for (bool savedWeeks : {false, true}) {
    SCOPED_TRACE(savedWeeks);
    if (savedWeeks) {
      // The save of an earlier run: this run's slots, which keep the
      // player's records as this run holds them, are forgotten first.
      flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
      FlxG::save = runtime::make<flixel::util::FlxSave>();
      // Has to be the same name and path that Init binds, as checked below; data flushed under any
      // other slot would not be found by the start-up.
      FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
      auto map = runtime::make<runtime::StringMap>();
      map->set("week1", Dynamic(true));
      FlxG::save->data->set("weekCompleted", Dynamic(map));
      FlxG::save->flush();
    }
    start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
    frames(3);
    EXPECT_TRUE(titleOrFirstStart(state()));
    EXPECT_EQ(game->focusLostFramerate, 60);
    EXPECT_EQ(FlxG::keys->preventDefaultKeys, (std::vector<int32_t>{9}));
    EXPECT_FALSE(FlxG::mouse->visible);
    EXPECT_EQ(FlxG::save->get_name().toString(), "tempra");
    EXPECT_EQ(FlxG::save->get_path().toString(), "KorvoTeam/Vs.-Zindle");
    EXPECT_TRUE(dynamic_cast<tempra::backend::TempraRatioScaleMode*>(FlxG::scaleMode.get()));
    // Must stop the case when it fails: the size is unsigned, so with one plug-in n - 2 would wrap
    // round to a huge index.
    ASSERT_GE(FlxG::plugins->list.size(), 2u);
    const size_t n = FlxG::plugins->list.size();
    // Counted from the end, so plug-ins added before Init's pair don't disturb the check, while
    // the order within the pair is still fixed.
    EXPECT_TRUE(dynamic_cast<tempra::plugins::HotReloadPlugin*>(FlxG::plugins->list[n - 2].get()));
    EXPECT_TRUE(dynamic_cast<tempra::plugins::StateSwitchPlugin*>(FlxG::plugins->list[n - 1].get()));
    const Dynamic week = tempra::states::StoryMenuState::weekCompleted->get("week1");
    // When nothing was saved the lookup gives no bool, so the left side is false without asBool()
    // being called.
    EXPECT_EQ(week.isBool() && week.asBool(), savedWeeks);
    endGame();
    // Emptied so that the second pass finds only the plug-ins added by its own run.
    FlxG::plugins->list.clear();
  }
}

TEST_F(InitStartUpTest, StartsThePresenceClientOnceAcrossTwoRuns) {
  start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
  frames(3);
  // Runs Init again inside the same game. Its steps repeat, but the presence client is already
  // initialised and must not be started a second time.
  FlxG::switchState(flixel::util::typeLimit::NextState::of<tempra::backend::Init>());
  frames(3);
  EXPECT_TRUE(titleOrFirstStart(state()));
  EXPECT_TRUE(tempra::api::DiscordClient::isInitialized);
  // Comes before the lock below. The kit's shutdown() takes the same mutex, which is not
  // recursive, so shutting down with the lock held could block for good.
  tempra::api::DiscordClient::shutdown();
  std::lock_guard<std::mutex> g(kit->lock);
  EXPECT_EQ(kit->starts, 1);
}

}  // namespace

namespace {

TEST_F(InitStartUpTest, TheExitEventShutsThePresenceClientDown) {
  start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
  frames(3);
  ASSERT_TRUE(tempra::api::DiscordClient::running());
  platform::app::ExitEvent exit;
  // Dispatches the event directly, so the listener that start-up attached is tested without ending
  // the process.
  platform::app::Stage::current().exit.dispatch(exit);
  EXPECT_FALSE(tempra::api::DiscordClient::running());
  std::lock_guard<std::mutex> g(kit->lock);
  // A lower bound and not an exact count, because SetUp() also shuts the client down with this kit
  // in place.
  EXPECT_GE(kit->shutdowns, 2);
}

}  // namespace

#include "tempra/backend/DebugDisplay.h"

namespace {

TEST_F(StartUpGameTest, TheOverlayGrowsWithTheWindowButNeverShrinks) {
  start(flixel::FlxGame::InitialState::of<tempra::states::TitleState>());
  frame();
  auto saved = Main::fpsVar;
  Main::fpsVar = runtime::make<tempra::backend::DebugDisplay>(10, 3, 0xFFFFFF);
  struct Case {
    int width, height;
    double scale;
  };
  // The expected scales are the smaller of width / 1280 and height / 720, but at least 1.
  // 2560x1440 gives 2; 640x360 gives 0.5, raised to 1; 1920x720 gives 1.5 and 1, so 1; 1920x1080
  // gives 1.5 on both sides. The small window follows the large one on purpose: the scale goes
  // back down from 2 and stops at 1.
  for (const Case& c : {Case{2560, 1440, 2}, Case{640, 360, 1}, Case{1920, 720, 1}, Case{1920, 1080, 1.5}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Main::onResize(c.width, c.height);
    EXPECT_EQ(Main::fpsVar->scaleX, c.scale);
    EXPECT_EQ(Main::fpsVar->scaleY, c.scale);
  }
  Main::fpsVar = saved;
}

}  // namespace

namespace {

TEST_F(InitStartUpTest, ASavedShowFpsOffHidesTheOverlay) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    FlxG::save->data->set("showFPS", Dynamic(shown));
    FlxG::save->flush();
    auto saved = Main::fpsVar;
    Main::fpsVar = runtime::make<tempra::backend::DebugDisplay>(10, 3, 0xFFFFFF);
    // Starts as the opposite of what is expected, so the check passes only if start-up really
    // applied the saved value, in both directions.
    Main::fpsVar->visible = !shown;
    start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
    frames(2);
    EXPECT_EQ(Main::fpsVar->visible, shown);
    Main::fpsVar = saved;
    endGame();
    FlxG::plugins->list.clear();
  }
}

}  // namespace

#include <cstdlib>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Reflect.h"
#include "support/GlTestContext.h"
#include "tesmara/iris/Iris.h"

namespace {

TEST_F(InitStartUpTest, OnlyASavedFullScreenTrueGoesFullScreen) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "needs a display";
  // Full screen is the window's: this case runs with one open.
  testsupport::GlTestContext::release();
  platform::app::Application app;
  try {
    app.open(platform::app::WindowConfig{}, platform::app::RunMode::Window);
    testsupport::GlTestContext::keepDriverLoaded();
  } catch (const std::exception& e) {
    GTEST_SKIP() << e.what();
  }
  // A trial run: the window system may refuse full screen, and then the "true" row could not hold
  // whatever Init did. The state is read back, and the window returned to normal, before deciding.
  app.setFullscreen(true);
  const bool canGoFullScreen = app.fullscreen();
  app.setFullscreen(false);
  if (!canGoFullScreen) {
    // The skip returns from the test at once, so the window has to be closed first.
    app.close();
    GTEST_SKIP() << "no full screen here";
  }
  struct Case {
    const char* name;
    Dynamic saved;  // null leaves the field out
    bool fullscreen;
  };
  for (const Case& c : {Case{"true", Dynamic(true), true}, Case{"false", Dynamic(false), false},
                        Case{"absent", Dynamic(), false}}) {
    SCOPED_TRACE(c.name);
    // Every row begins in a window, so a full screen seen afterwards comes from this row's save.
    FlxG::set_fullscreen(false);
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    FlxG::save->data->set("showFPS", Dynamic(true));
    // A null value is left out and not stored, so the third row tests a save that lacks the field,
    // as opposed to one that says false.
    if (!c.saved.isNull()) FlxG::save->data->set("fullscreen", c.saved);
    FlxG::save->flush();
    start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
    frames(2);
    EXPECT_EQ(FlxG::get_fullscreen(), c.fullscreen);
    FlxG::set_fullscreen(false);
    endGame();
    FlxG::plugins->list.clear();
  }
  app.close();
}

TEST_F(InitStartUpTest, ScriptWarningsGetTheGamesLogFormatFromTheFirstStep) {
  // The handler is a static that Init replaces. It is kept for the comparison below and put back
  // at the end, or later cases would run with the game's handler.
  const Dynamic standard = tesmara::iris::Iris::warn;
  start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
  frames(2);
  EXPECT_FALSE(runtime::Reflect::compareMethods(tesmara::iris::Iris::warn, standard));
  // Attached only after the start-up, so the lines collected are those of the one warning raised
  // below.
  tempra_test::LogLines warnings(flixel::system::debug::log::LogStyle::WARNING());
  auto pos = runtime::makeAnon();
  pos->set(runtime::Symbol("fileName"), Dynamic("main"));
  pos->set(runtime::Symbol("lineNumber"), Dynamic(4));
  const Dynamic args[] = {Dynamic("careful"), Dynamic(pos)};
  runtime::Reflect::callMethod(Dynamic(), tesmara::iris::Iris::warn, args);
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"[main]: WARN: 4 -> careful"}));
  tesmara::iris::Iris::warn = standard;
}

}  // namespace

#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "tempra/Paths.h"

namespace {

TEST_F(InitStartUpTest, ClearsTheCachesThenTakesTheGlobalModsAndTheFirstEnabledOne) {
  // Each line is a mod name and an on/off flag. "off" is disabled, "second" is the first enabled
  // one and runs globally, and "third" is enabled but not global. So the global list must hold
  // "second" alone, and the current mod must skip "off" and become "second".
  write("modsList.txt", "off|0\nsecond|1\nthird|1\n");
  write("content/second/pack.json", "{\"runsGlobally\": true}");
  write("content/third/pack.json", "{\"runsGlobally\": false}");
  // A stale folder name and a cached graphic are planted before the start, so that leaving either
  // untouched shows up as a failure.
  tempra::Paths::currentModDirectory = "stale";
  FlxG::bitmap->create(4, 4, 0xFF00FF00, false, std::string("left-over"));
  start(flixel::FlxGame::InitialState::of<tempra::backend::Init>());
  frames(2);
  EXPECT_FALSE(FlxG::bitmap->checkCache("left-over"));
  EXPECT_EQ(tempra::Paths::globalMods, (std::vector<std::string>{"second"}));
  EXPECT_EQ(tempra::Paths::currentModDirectory, "second");
  EXPECT_TRUE(titleOrFirstStart(state()));
}

}  // namespace

#include "DocumentClass.h"
#include "platform/display/Stage.h"

namespace {

// `Main` on a display root of its own; the game it builds is ended after.
class MainOnRootTest : public StartUpGameTest {
 protected:
  void TearDown() override {
    // Main builds a game of its own, which the fixture's game pointer does not refer to, so its
    // state is destroyed here. This has to happen while the root still holds Main, and the child
    // is asked for only when there is one.
    if (Main* main = root && root->numChildren() ? dynamic_cast<Main*>(root->getChildAt(0)) : nullptr)
      if (main->game && main->game->_state) {
        main->game->_state->destroy();
        main->game->_state = nullptr;
      }
    // Static references would keep the overlay and the root alive beyond this case, so they are
    // cleared before the fixture lets go of its own.
    Main::fpsVar = nullptr;
    Main::root = nullptr;
    root = nullptr;
    StartUpGameTest::TearDown();
  }
  // The game first, the overlay above it.
  static void expectGameUnderOverlay(Main* main) {
    // A failed ASSERT leaves only this helper, not the test that called it; it does keep the lines
    // below from following a null pointer.
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->game);
    ASSERT_EQ(main->numChildren(), 2);
    EXPECT_EQ(main->getChildAt(0), main->game.get());
    EXPECT_EQ(main->getChildAt(1), Main::fpsVar.get());
  }
  runtime::Ref<platform::display::Stage> root = runtime::make<platform::display::Stage>(1280, 720);
};

TEST_F(MainOnRootTest, StartPutsMainOnTheRootAndAnnouncesOneResizeAndNoFullScreen) {
  std::vector<std::string> heard;
  // Listens before start() is called, since the events are sent during that call.
  for (const char* type : {"resize", "fullScreen"})
    root->addEventListener(type, [&](const std::string& t) { heard.push_back(t); });
  ApplicationMain::start(*root);
  ASSERT_EQ(root->numChildren(), 1);
  expectGameUnderOverlay(dynamic_cast<Main*>(root->getChildAt(0)));
  EXPECT_EQ(root->align, "tl");
  EXPECT_EQ(root->scaleMode, "noScale");
  // Comparing the whole list checks two things at once: resize was heard exactly once, and
  // fullScreen not at all.
  EXPECT_EQ(heard, std::vector<std::string>{"resize"});
}

TEST_F(MainOnRootTest, TheDocumentJoinsItsContainerAndBuildsTheGame) {
  Main::root = root;
  // The constructor does the joining: it is given the container, and the document is already its
  // child when construction ends.
  auto document = runtime::make<DocumentClass>(root.get());
  EXPECT_EQ(document->parent(), root.get());
  ASSERT_EQ(root->numChildren(), 1);
  expectGameUnderOverlay(document.get());
}

}  // namespace

#include <functional>

#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Highscore.h"

namespace {

// Each start-up step seen right after it ran: what it changes holds from
// its own step on and not before. The full-screen and video steps show
// nothing without a window or a player (their own tests cover them); they
// are seen in their place.
TEST_F(InitStartUpTest, TheNineteenStepsRunInTheirOrder) {
  tempra_test::StaticsSnapshot scores{"tempra.data.Highscore"};
  write("modsList.txt", "off|0\nsecond|1\n");
  write("content/second/pack.json", "{\"runsGlobally\": true}");
  tempra::Paths::currentModDirectory = "stale";
  {
    // Written through a save object that goes out of scope with this block, so the start-up can
    // only find what was flushed. downScroll and the "probe" score are looked for at step 11,
    // "week1" at step 15.
    auto stored = runtime::make<flixel::util::FlxSave>();
    stored->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    auto songs = runtime::make<runtime::StringMap>();
    songs->set("probe", Dynamic(5));
    auto weeks = runtime::make<runtime::StringMap>();
    weeks->set("week1", Dynamic(true));
    stored->data->set("downScroll", Dynamic(true));
    stored->data->set("songScores", Dynamic(songs));
    stored->data->set("weekCompleted", Dynamic(weeks));
    stored->flush();
  }
  // What the start-up meets, read once the game object exists.
  Dynamic standardWarn;
  // This and standardWarn are filled in further down, after the table is built. The table's
  // functions capture them by reference and so read the later values; capturing by value would
  // compare against empty ones.
  const flixel::system::scaleModes::BaseScaleMode* scaleBefore = nullptr;
  // One visible result of the start-up. holds() must be false before the named step has run, and
  // true after it and after every later one.
  struct Effect {
    int step;
    const char* name;
    std::function<bool()> holds;
  };
  // Steps 8, 12, 14 and 16 have no row. Steps 8 and 16 hide the mouse, which is undone after every
  // step and therefore tracked apart in mouseHidden; 12 and 14 are checked only by their place in
  // the sequence.
  const std::vector<Effect> effects = {
      {1, "script log", [&] { return !runtime::Reflect::compareMethods(tesmara::iris::Iris::warn, standardWarn); }},
      {2, "caches cleared", [] { return !FlxG::bitmap->checkCache("left-over"); }},
      {3, "global mods", [] { return tempra::Paths::globalMods == std::vector<std::string>{"second"}; }},
      {4, "first enabled mod", [] { return tempra::Paths::currentModDirectory == "second"; }},
      {5, "focus-lost frame rate", [this] { return game->focusLostFramerate == 60; }},
      {6, "volume keys",
       [] {
         return FlxG::sound->muteKeys == std::vector<int32_t>{48} &&
                FlxG::sound->volumeDownKeys == std::vector<int32_t>{109, 189} &&
                FlxG::sound->volumeUpKeys == std::vector<int32_t>{107, 187};
       }},
      {7, "prevented keys", [] { return FlxG::keys->preventDefaultKeys == std::vector<int32_t>{9}; }},
      {9, "player one", [] { return bool(tempra::backend::PlayerSettings::player1); }},
      {10, "main slot",
       [] {
         return FlxG::save->get_name().toString() == "tempra" &&
                FlxG::save->get_path().toString() == "KorvoTeam/Vs.-Zindle";
       }},
      {11, "preferences and scores",
       [] {
         return tempra::data::ClientPrefs::downScroll && tempra::data::Highscore::songScores->exists(Dynamic("probe"));
       }},
      {13, "scale mode",
       [&] {
         return FlxG::scaleMode.get() != scaleBefore &&
                dynamic_cast<tempra::backend::TempraRatioScaleMode*>(FlxG::scaleMode.get());
       }},
      {15, "completed weeks",
       [] { return tempra::states::StoryMenuState::weekCompleted->exists(Dynamic("week1")); }},
      {17, "plug-ins",
       [] {
         const auto& list = FlxG::plugins->list;
         const size_t n = list.size();
         return n >= 2 && dynamic_cast<tempra::plugins::HotReloadPlugin*>(list[n - 2].get()) &&
                dynamic_cast<tempra::plugins::StateSwitchPlugin*>(list[n - 1].get());
       }},
      {18, "presence client", [] { return tempra::api::DiscordClient::isInitialized; }},
      {19, "title requested", [this] { return bool(game->_nextState); }},
  };
  std::vector<int> seen;
  // held[s - 1][e] tells whether effect e was in place once step s had run.
  std::vector<std::vector<bool>> held;  // per step, per effect
  std::vector<bool> mouseHidden;
  tempra::backend::Init::afterStep = [&](int step) {
    seen.push_back(step);
    std::vector<bool> now;
    // Evaluates the whole table after every step, not just the row for that step. This is what
    // catches an effect that comes too early or is undone later.
    for (const Effect& e : effects) now.push_back(e.holds());
    held.push_back(now);
    mouseHidden.push_back(!FlxG::mouse->visible);
    // Shown again, so the second hiding is seen as well.
    FlxG::mouse->set_visible(true);
  };
  // The game object alone: the players are the start-up's to make.
  game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState::of<tempra::backend::Init>(),
                                                 50, 50, true, false);
  // Reads the fixture's clock, so game time moves under the test's control; it is not the local
  // vector of the same name in the hook above.
  game->getTimer = [this] { return now; };
  // From here on, whatever earlier cases may have left in place is set back, since an effect that
  // already holds would prove nothing about its step. The check of "before" depends on it.
  FlxG::save = runtime::make<flixel::util::FlxSave>();
  tempra::data::ClientPrefs::downScroll = false;
  tempra::data::Highscore::songScores = runtime::make<runtime::StringMap>();
  tempra::states::StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();
  FlxG::sound->muteKeys.clear();
  FlxG::sound->volumeDownKeys.clear();
  FlxG::sound->volumeUpKeys.clear();
  FlxG::keys->preventDefaultKeys.clear();
  FlxG::mouse->set_visible(true);
  tempra::backend::PlayerSettings::player1 = nullptr;
  standardWarn = tesmara::iris::Iris::warn;
  scaleBefore = FlxG::scaleMode.get();

  // What holds as the start-up state is about to be created: the cache
  // holds a graphic left over, which only the clear removes.
  std::vector<bool> before;
  // Added for one call only: a later state creation would append a second set of results and spoil
  // the size check below.
  FlxG::signals->preStateCreate.addOnce([&](flixel::FlxState*) {
    FlxG::bitmap->create(4, 4, 0xFF00FF00, false, std::string("left-over"))->persist = true;
    for (const Effect& e : effects) before.push_back(e.holds());
  });
  // Runs the whole start-up before it returns, so the recorded vectors are complete on the next
  // line.
  game->addToStage();
  // Shows that the signal fired, and protects the indexing of "before" in the loop below.
  ASSERT_EQ(before.size(), effects.size());
  // The hook refers to locals of this test and must not outlive it; a later Init would otherwise
  // call into variables that are gone.
  tempra::backend::Init::afterStep = nullptr;

  std::vector<int> all;
  for (int i = 1; i <= 19; ++i) all.push_back(i);
  // Equality with 1 to 19 rules out a step that is missing, repeated or out of place.
  EXPECT_EQ(seen, all);
  ASSERT_EQ(held.size(), 19u);
  for (size_t e = 0; e < effects.size(); ++e) {
    SCOPED_TRACE(effects[e].name);
    EXPECT_FALSE(before[e]);
    // For the step 11 row, for example, the results after steps 1 to 10 must be false and those
    // after 11 to 19 true.
    for (int step = 1; step <= 19; ++step)
      EXPECT_EQ(held[size_t(step - 1)][e], step >= effects[e].step) << "after step " << step;
  }
  std::vector<bool> hiddenAt(19, false);
  // Step numbers start at 1 and the vector at 0, hence the subtraction. The hook shows the mouse
  // again after each step, so only the steps that hide it themselves may be true.
  hiddenAt[8 - 1] = hiddenAt[16 - 1] = true;
  EXPECT_EQ(mouseHidden, hiddenAt);
  // Step 19 only requests the title screen; the switch itself takes place in the frames that
  // follow.
  frames(2);
  EXPECT_TRUE(titleOrFirstStart(state()));
}

}  // namespace
