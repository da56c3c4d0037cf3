/*
 * Checks the callback counter, the choice of asset folder, the loading screen and the scroll-speed
 * record. The screen tests step a game frame by frame and watch which state is current, while the
 * others call the objects or static methods directly. The forced folder and the library manifests
 * are static, so the fixtures reset or restore them after each test. Some classes are reached by
 * name through the runtime's type lookup, which also checks that they are registered there.
 */
#include "tempra/states/LoadingState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/StageData.h"
#include "tempra/states/MultiCallback.h"
#include "tempra/states/SpeedEvent.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;
using tempra::data::StageData;
using tempra::states::LoadingState;
using tempra::states::MultiCallback;

// ---- the callback counter ----

struct Counter {
  // Counts the calls of the final callback.
  int finals = 0;
  // The final callback captures this Counter by pointer, so the Counter must still exist whenever
  // the callback fires.
  Ref<MultiCallback> make(std::optional<std::string> logId = {}) {
    return runtime::make<MultiCallback>(runtime::makeFunction([this](runtime::Args) {
                                          ++finals;
                                          return Dynamic();
                                        }),
                                        logId);
  }
};

class MultiCallbackTest : public game_test::ContentRootTest {};

// add numbers the registrations from 0 and puts the number before the id, so two callbacks named x
// become 1:x and 2:x and neither can stand in for the other. The final callback runs once, when
// the last of the three fires.
TEST_F(MultiCallbackTest, KeysCountRegistrationsSoEqualIdsMustAllFire) {
  Counter counter;
  Ref<MultiCallback> c = counter.make();
  Ref<runtime::Function> intro = c->add("introComplete");
  Ref<runtime::Function> x0 = c->add("x");
  Ref<runtime::Function> x1 = c->add("x");
  EXPECT_EQ(c->getUnfired(), (std::vector<std::string>{"0:introComplete", "1:x", "2:x"}));
  EXPECT_EQ(c->length, 3);
  EXPECT_EQ(c->numRemaining, 3);
  x0->call();
  // A repeat call of the same function must not count again: 3 - 1 leaves 2, not 1.
  x0->call();
  EXPECT_EQ(c->numRemaining, 2);
  EXPECT_EQ(c->getFired(), (std::vector<std::string>{"1:x"}));
  intro->call();
  EXPECT_EQ(counter.finals, 0);
  x1->call();
  EXPECT_EQ(counter.finals, 1);
  x1->call();
  EXPECT_EQ(counter.finals, 1);
  // The fired list keeps the order of firing, not of registration: 1 came before 0.
  EXPECT_EQ(c->getFired(), (std::vector<std::string>{"1:x", "0:introComplete", "2:x"}));
  EXPECT_TRUE(c->getUnfired().empty());
}

// Both passes fire the callback twice, so the repeat is covered too. Without an id the same calls
// must leave the trace list empty.
TEST_F(MultiCallbackTest, LogsItsProgressOnlyWithALogId) {
  for (const bool withId : {true, false}) {
    traces.clear();
    Counter counter;
    Ref<MultiCallback> c = counter.make(withId ? std::optional<std::string>("L") : std::nullopt);
    Ref<runtime::Function> x = c->add("x");
    x->call();
    x->call();
    const std::vector<std::string> expected =
        withId ? std::vector<std::string>{"L: fired 0:x, 0 remaining", "L: all callbacks fired", "L: already fired 0:x"}
               : std::vector<std::string>{};
    EXPECT_EQ(traces, expected) << withId;
  }
  traces.clear();
  Counter counter;
  Ref<MultiCallback> c = counter.make("L");
  // b is never called, so one of the two stays open and no line about all callbacks may appear.
  Ref<runtime::Function> a = c->add("x"), b = c->add("x");
  a->call();
  EXPECT_EQ(traces, (std::vector<std::string>{"L: fired 0:x, 1 remaining"}));
}

// A null final callback is accepted. An add without an id takes the name untitled, and as it is
// the single registration, one call completes the counter and leaves exactly one warning.
TEST_F(MultiCallbackTest, WithoutAFinalCallbackTheLastFireWarns) {
  auto c = runtime::make<MultiCallback>(nullptr);
  c->add()->call();
  EXPECT_EQ(c->getFired(), (std::vector<std::string>{"0:untitled"}));
  ASSERT_EQ(warnings.size(), 1u);
}

// ---- the asset-folder step ----

class NextStateTest : public game_test::ContentRootTest {
 protected:
  // The forced folder is static, so a value left behind by one test would pick the folder in the
  // next.
  void TearDown() override {
    StageData::forceNextDirectory.reset();
    ContentRootTest::TearDown();
  }
};

// A forced folder is used up by one call: Week2 sets the level to week2, in lower case, while the
// trace keeps the given spelling, and the second call falls back to shared. An empty string counts
// as no folder.
TEST_F(NextStateTest, PicksTheForcedFolderOnceThenTheSharedOne) {
  struct Case {
    const char* name;
    std::optional<std::string> forced;
    std::string level;
  };
  const Case cases[] = {{"none", std::nullopt, "shared"}, {"empty", std::string(), "shared"}, {"Week2", "Week2", "week2"}};
  for (const Case& c : cases) {
    StageData::forceNextDirectory = c.forced;
    traces.clear();
    auto target = runtime::make<flixel::FlxState>();
    EXPECT_EQ(LoadingState::getNextState(target).get(), target.get()) << c.name;
    EXPECT_EQ(Paths::currentLevel.value_or(""), c.level) << c.name;
    EXPECT_FALSE(StageData::forceNextDirectory) << c.name;
    // Stops the test when nothing was traced, since the next check reads the first entry.
    ASSERT_EQ(traces.size(), 1u) << c.name;
    EXPECT_EQ(traces[0], "Setting asset folder to " + (c.forced && !c.forced->empty() ? *c.forced : "shared"));
    LoadingState::getNextState(target);
    EXPECT_EQ(Paths::currentLevel.value_or(""), "shared") << c.name;
  }
}

// Calls the static method through its class info with one argument, which leaves the second
// parameter to its default, and expects the very same state object back.
TEST_F(NextStateTest, ReachableByNameWithItsDefault) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.states.LoadingState");
  ASSERT_TRUE(cls);
  auto target = runtime::make<flixel::FlxState>();
  const Dynamic arg(Ref<runtime::Object>(target.get()));
  Dynamic got = cls->staticMember(runtime::Symbol("getNextState"))->call(runtime::Args(&arg, 1));
  EXPECT_EQ(got.as<flixel::FlxState>(), target.get());
}

// ---- the loading screen ----

class LoadingScreenTest : public game_test::ScreenGameTest {
 protected:
  // Saves both manifest maps before replacing them. The songs library is registered with no files,
  // so no manifest is needed to open it.
  void SetUp() override {
    ScreenGameTest::SetUp();
    libraries_ = ManifestResources::libraries;
    paths_ = ManifestResources::libraryPaths;
    ManifestResources::libraries = {{"songs", {}}};
    ManifestResources::libraryPaths.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    writePng("assets/shared/images/tempay.png", 200, 100, 0xFF3366FF);
    mkdir("assets/shared/images");
  }
  void TearDown() override {
    ManifestResources::libraries = libraries_;
    ManifestResources::libraryPaths = paths_;
    ScreenGameTest::TearDown();
  }
  // A loading screen made by name, as scripts make it.
  // Entered by a switch from a plain first screen, so an error in it
  // reaches the game's error guard.
  void open(const std::optional<std::string>& directory) {
    target = runtime::make<flixel::FlxState>();
    start(flixel::FlxGame::InitialState::of<flixel::FlxState>());
    frame();
    const Dynamic args[] = {Dynamic(Ref<runtime::Object>(target.get())), Dynamic(false),
                            directory ? Dynamic(*directory) : Dynamic()};
    Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.states.LoadingState"),
                                                 runtime::Args(args, 3));
    FlxG::switchState(flixel::util::typeLimit::NextState::fromState(Ref<flixel::FlxState>(made.as<flixel::FlxState>())));
    // This frame carries out the switch and also updates the new screen once, so the tests begin
    // after one easing step.
    frame();
    // Raised again after the switch into the screen, so that it is set for the later switch to the
    // target.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  }
  // Null when the current state is of another kind.
  LoadingState* screen() const { return dynamic_cast<LoadingState*>(state()); }

  Ref<flixel::FlxState> target;

 private:
  std::map<std::string, std::vector<std::string>> libraries_;
  std::map<std::string, std::string> paths_;
};

TEST_F(LoadingScreenTest, ShowsThePictureAndBarThenSwitchesOnceTheIntroDelayHasPassed) {
  open(std::string("shared"));
  ASSERT_TRUE(screen());
  auto* s = screen();
  auto* bg = static_cast<flixel::FlxSprite*>(s->members.at(0).get());
  EXPECT_EQ(bg->get_pixels()->getPixel32(5, 5), 0xFFCAFF4Du);
  EXPECT_EQ(s->loadBar->get_pixels()->getPixel32(5, 5), 0xFFFF16D2u);
  EXPECT_DOUBLE_EQ(s->loadBar->y, 700);
  EXPECT_DOUBLE_EQ(s->loadBar->width, 1280);
  ASSERT_TRUE(s->callbacks);
  // Nothing but the intro delay is pending, so it alone decides when the screen switches.
  EXPECT_EQ(s->callbacks->getUnfired(), (std::vector<std::string>{"0:introComplete"}));
  // Fitted to the height (1440 wide), then a tenth of the way to 1126.4.
  const double w1 = s->tempay->width;
  // 1126.4 + 0.9 * 313.6 = 1408.64, floored to 1408. The picture is 200 by 100, so the height is
  // half of that, 704.
  EXPECT_EQ(w1, std::floor(0.88 * 1280 + 0.9 * (1440 - 0.88 * 1280)));
  EXPECT_DOUBLE_EQ(s->tempay->height, w1 / 2);
  // While no callback has fired, the bar's scale halves each frame: 0.5 now, 0.25 after the next.
  EXPECT_NEAR(s->loadBar->scale->x, 0.5, 1e-9);
  // Confirm bumps the picture by 60 after the frame's easing.
  game_test::ScreenGameTest::keyDown(13);
  frame();
  game_test::ScreenGameTest::keyUp(13);
  // From 1408 the easing gives 1126.4 + 0.9 * 281.6 = 1379.84, floored to 1379, and the bump makes
  // it 1439.
  EXPECT_EQ(s->tempay->width, std::floor(0.88 * 1280 + 0.9 * (w1 - 0.88 * 1280)) + 60);
  EXPECT_NEAR(s->loadBar->scale->x, 0.25, 1e-9);
  frames(69);
  // The screen has now had 71 frames and must still be waiting; ten more are enough for the
  // switch. Had the state changed already, screen() would be null and the comparison would fail.
  EXPECT_EQ(state(), screen());
  frames(10);
  EXPECT_EQ(state(), target.get());
}

// week9 is neither a registered library nor in the path map. This failure ends in the game's
// report, whereas a bad songs manifest is logged and passed over.
TEST_F(LoadingScreenTest, AnUnknownLibraryFails) {
  open(std::string("week9"));
  frames(3);
  EXPECT_NE(shownReport().find("Missing library: week9"), std::string::npos) << shownReport();
}

TEST_F(LoadingScreenTest, AFailingSongsManifestIsLoggedAndTheTargetStillFollows) {
  struct Case {
    const char* name;
    std::string file;
    std::string error;
  };
  // The order of the rows matters: an empty file entry means that none is written, and the file
  // from the second row would still be there if the rows were swapped.
  const Case cases[] = {{"no manifest", "", "Cannot parse asset manifest for library \"songs\""},
                        {"no library in it", "{\"assets\": 3}", "Cannot open library \"songs\""}};
  for (const Case& c : cases) {
    // With no library registered, songs has to be loaded through its manifest path.
    ManifestResources::libraries.clear();
    ManifestResources::libraryPaths["songs"] = "manifest/songs.json";
    if (!c.file.empty()) write("manifest/songs.json", c.file);
    errors.clear();
    open(std::nullopt);
    // The limit turns a screen that never switches into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && state() != target.get(); ++i) frame();
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_EQ(errors[0], c.error) << c.name;
    EXPECT_EQ(state(), target.get()) << c.name;
    // open starts a new game for each row, so the one from this row is destroyed and let go first.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
}

TEST_F(LoadingScreenTest, TheFolderStepStopsAPlayingMusicOnlyWhenAsked) {
  writeOgg("assets/shared/music/loop.ogg");
  start(flixel::FlxGame::InitialState::of<flixel::FlxState>());
  frame();
  auto target = runtime::make<flixel::FlxState>();
  // No music yet: nothing to stop.
  EXPECT_EQ(LoadingState::getNextState(target, true).get(), target.get());
  FlxG::sound->playMusic(Dynamic(Paths::music("loop")), 1);
  ASSERT_TRUE(FlxG::sound->music);
  ASSERT_TRUE(FlxG::sound->music->get_playing());
  // The call that leaves the music alone comes first, because the one after it stops the music.
  LoadingState::getNextState(target, false);
  EXPECT_TRUE(FlxG::sound->music->get_playing());
  LoadingState::getNextState(target, true);
  EXPECT_FALSE(FlxG::sound->music->get_playing());
}

// ---- the scroll-speed record ----

TEST(SpeedEventRecord, StoresItsFiveValuesInOrderAndReadsAndWritesThemByName) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.states.SpeedEvent");
  ASSERT_TRUE(cls);
  // startSpeed may be null, so the record is built once with a number and once without.
  for (const Dynamic& startSpeed : {Dynamic(0.5), Dynamic()}) {
    const Dynamic args[] = {Dynamic(1.5), Dynamic(200.0), Dynamic(300.0), startSpeed, Dynamic(2.5)};
    Dynamic e = runtime::Type::createInstance(cls, runtime::Args(args, 5));
    const char* names[] = {"position", "startTime", "songTime", "startSpeed", "speed"};
    // The five values all differ, so two that had changed places would show up here.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(runtime::Reflect::field(e, names[i]), args[i]) << names[i];
    runtime::Reflect::setField(e, "startSpeed", Dynamic(4.0));
    runtime::Reflect::setField(e, "speed", Dynamic(0.25));
    EXPECT_EQ(e.as<tempra::states::SpeedEvent>()->startSpeed, 4.0);
    EXPECT_EQ(e.as<tempra::states::SpeedEvent>()->speed, 0.25);
    // Writing null must empty the optional again, after 4.0 was stored in it.
    runtime::Reflect::setField(e, "startSpeed", Dynamic());
    EXPECT_FALSE(e.as<tempra::states::SpeedEvent>()->startSpeed);
  }
}

}  // namespace
