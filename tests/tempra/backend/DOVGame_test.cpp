/*
 * Throws errors out of a screen's operations at chosen moments and checks that the game catches
 * them, reports them and carries on with the fallback screen. The test screen calls one static
 * hook from its operations; a test sets the hook between frames, steps the game until the fallback
 * is current, then compares the shown report, the log or the crash files. The hook outlives both
 * screen and test, so the fixture clears it on both sides. An error in the very first create is
 * the exception: it ends the process.
 */
#include "tempra/backend/DOVGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/Stage.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/backend/FallbackState.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::FlxGame;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::backend::DOVGame;
using tempra::backend::FallbackState;
using tempra::backend::MusicBeatState;

// A screen that runs the fault set for one of its operations.
class Faulty : public MusicBeatState {
 public:
  // Static because the game builds the screens itself: a test has no object to set up before
  // create runs.
  static std::function<void(const char*)> fault;
  void create() override {
    at("create");
    MusicBeatState::create();
  }
  void update(double elapsed) override {
    at("update");
    ++updates;
    MusicBeatState::update(elapsed);
  }
  void draw() override {
    // Counted before the hook, so a draw that throws still counts; an update that throws does not.
    ++draws;
    at("draw");
    MusicBeatState::draw();
  }
  void onFocus() override { at("onFocus"); }
  void onFocusLost() override { at("onFocusLost"); }
  int updates = 0, draws = 0;

 private:
  static void at(const char* where) {
    if (fault) fault(where);
  }
};
std::function<void(const char*)> Faulty::fault;

// Throws `message` from the named operation, every time.
std::function<void(const char*)> throwIn(const std::string& where, const std::string& message = "boom") {
  return [where, message](const char* at) {
    if (where == at) throw runtime::Error(message);
  };
}

class DOVGameTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    Faulty::fault = nullptr;
    FlxTransitionableState::skipNextTransIn = true;
  }
  void TearDown() override {
    // Cleared before the base takes the game down: a hook may hold references to locals of the
    // test that has just ended.
    Faulty::fault = nullptr;
    ScreenGameTest::TearDown();
  }
  // Frames until the fallback screen shows, at most `limit`; -1 if never.
  int framesUntilFallback(int limit = 60) {
    // Steps a frame before each look, so a fallback that is already current gives 1 at once. The
    // result cannot tell a second fallback from the first.
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (dynamic_cast<FallbackState*>(state())) return n;
    }
    return -1;
  }
  static runtime::StackItem at(const std::string& file, int line, const std::string& function = {}) {
    runtime::StackItem item;
    item.file = file;
    item.line = line;
    item.function = function;
    return item;
  }
};

TEST_F(DOVGameTest, TheReportListsTheFilePositionsOfTheStack) {
  struct Case {
    const char* name;
    FlxGame::CaughtError error;
    std::string report;
    std::vector<std::string> traced;
  };
  // An item with both file and line goes into the report, without its function name: g is left
  // out. The others are traced, under the function name if they have one, or under ? with the file
  // in brackets.
  const Case cases[] = {
      {"two positions in order",
       {"boom", {at("a", 10), at("b", 20)}},
       "Error caught:boom\nCallstack:\na (line 10)\nb (line 20)\n",
       {}},
      {"an empty stack", {"boom", {}}, "Error caught:boom\nCallstack:\n", {}},
      {"other items go to the trace only",
       {"boom", {at("", 0, "tempra::f()"), at("a", 10, "g"), at("libx.so", 0)}},
       "Error caught:boom\nCallstack:\na (line 10)\n",
       {"Called from tempra::f()", "Called from ? (libx.so)"}},
  };
  for (const Case& c : cases) {
    traces.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(DOVGame::report(c.error), c.report) << c.name;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(traces, c.traced) << c.name;
    std::string expected;
    for (const std::string& line : c.traced) expected += line + "\n";
    EXPECT_EQ(printed, expected) << c.name;
  }
}

TEST_F(DOVGameTest, AnErrorInAScreensUpdateShowsItsReportOnTheFallbackScreen) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  Faulty::fault = throwIn("update", "Something broke");
  ASSERT_GT(framesUntilFallback(), 0);
  const std::string shown = shownReport();
  EXPECT_EQ(shown.rfind("Error caught:Something broke\nCallstack:\n", 0), 0u) << shown;
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].rfind("Error caught: Something broke", 0), 0u) << "the log has it too";
  // The stack the guard passes on is shown as the report lists it.
  Faulty::fault = nullptr;
  // Handed in directly with a made-up stack, so that the whole report can be compared and not just
  // its beginning.
  game->onCrash({"listed", {at("a", 10), at("b", 20)}});
  ASSERT_GT(framesUntilFallback(), 0);
  // The first fallback may still be current, so the wait above can end on it. These frames let the
  // second one replace it.
  frames(40);
  EXPECT_EQ(shownReport(), "Error caught:listed\nCallstack:\na (line 10)\nb (line 20)\n");
}

TEST_F(DOVGameTest, ThrownValuesAndCrashGameShowTheirText) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  struct Case {
    const char* name;
    std::function<void()> raise;
    std::string message;
  };
  const Case cases[] = {
      {"a number", [] { throw runtime::Error(Dynamic(42)); }, "42"},
      {"a list", [] { throw runtime::Error(Dynamic(runtime::makeArray({Dynamic(1), Dynamic("x")}))); }, "[1,x]"},
      {"crashGame by name",
       [] {
         runtime::Reflect::call(Dynamic(runtime::Type::resolveClass("tempra.backend.DOVGame")),
                                runtime::Symbol("crashGame"), {});
       },
       "Null access"},
  };
  for (const Case& c : cases) {
    auto raise = c.raise;
    bool once = true;
    // Holds this round's locals by reference, so it must be replaced before a frame runs in the
    // next round; nothing steps the game between the two.
    Faulty::fault = [&](const char* where) {
      if (std::string(where) == "update" && once) {
        once = false;
        raise();
      }
    };
    // From the current screen; the fallback is a Faulty-free screen, so
    // switch back to a Faulty one first.
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Faulty>());
    // In later rounds the last fallback stays current until the switch happens. The leaving
    // transition is skipped so that the switch is not held back and the wait does not end on the
    // old one.
    ASSERT_GT(framesUntilFallback(), 0) << c.name;
    EXPECT_EQ(shownReport().rfind("Error caught:" + c.message + "\nCallstack:\n", 0), 0u) << c.name << ": " << shownReport();
  }
}

TEST_F(DOVGameTest, EveryFrameFunctionIsGuardedAndTheGameRunsOn) {
  struct Case {
    const char* where;
    std::function<void()> trigger;
  };
  auto frameOnly = [this] { frame(); };
  // Each row brings its operation about: create needs a switch to a new screen, update and draw
  // need a plain frame, and the focus handlers need the stage's events.
  const Case cases[] = {
      {"create", [this] {
         FlxTransitionableState::skipNextTransOut = true;
         FlxG::switchState(flixel::util::typeLimit::NextState::of<Faulty>());
         frame();
       }},
      {"update", frameOnly},
      {"draw", frameOnly},
      {"onFocus", [] {
         platform::input::Event e;
         platform::app::Stage::current().activate.dispatch(e);
       }},
      {"onFocusLost", [] {
         platform::input::Event e;
         platform::app::Stage::current().deactivate.dispatch(e);
       }},
  };
  start(flixel::FlxGame::InitialState::of<Faulty>());
  // A lost focus would otherwise pause the game.
  FlxG::autoPause = false;
  frame();
  for (const Case& c : cases) {
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Faulty>());
    frames(2);
    ASSERT_NE(dynamic_cast<Faulty*>(state()), nullptr) << c.where;
    bool once = true;
    const std::string where = c.where;
    Faulty::fault = [&once, where](const char* at) {
      if (where == at && once) {
        once = false;
        throw runtime::Error("failed in " + where);
      }
    };
    c.trigger();
    ASSERT_GT(framesUntilFallback(), 0) << c.where;
    EXPECT_EQ(shownReport().rfind("Error caught:failed in " + where, 0), 0u) << c.where;
    Faulty::fault = nullptr;
    frames(3);
    EXPECT_NE(dynamic_cast<FallbackState*>(state()), nullptr) << c.where << ": the game runs on";
  }
  FlxG::autoPause = true;
}

TEST_F(DOVGameTest, AnErrorOutsideTheUpdateAndDrawOfAFrameIsCaughtToo) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  // Added for a single dispatch, so the reset that is tried again next frame is not stopped a
  // second time.
  auto listener = FlxG::signals->preGameReset.addOnce([] { throw runtime::Error("reset failed"); });
  FlxG::resetGame();
  frame();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().rfind("Error caught: reset failed", 0), 0u);
  // The reset goes ahead at the next frame, and the game with it.
  frames(5);
  EXPECT_NE(dynamic_cast<Faulty*>(state()), nullptr);
  (void)listener;
}

TEST_F(DOVGameTest, AnErrorInTheUpdateStillLetsTheFrameDraw) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  auto* screen = dynamic_cast<Faulty*>(state());
  ASSERT_NE(screen, nullptr);
  // The fault below is in update, which comes before the draw of the same frame, so exactly one
  // more draw proves that the frame went on.
  const int draws = screen->draws;
  Faulty::fault = throwIn("update");
  frame();
  EXPECT_EQ(screen->draws, draws + 1);
}

TEST_F(DOVGameTest, AScreenThatFailsEveryFrameStillReachesTheFallback) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  Faulty::fault = throwIn("draw");
  frames(2);
  // Kept only to compare identity. Further draws throw while this overlay plays; if each error
  // opened a new one, the departure would never finish.
  const flixel::FlxState* departing = state()->subState.get();
  ASSERT_NE(departing, nullptr) << "the departure overlay plays";
  frames(5);
  EXPECT_EQ(state()->subState.get(), departing) << "later errors do not restart it";
  EXPECT_GT(framesUntilFallback(40), 0);
}

TEST_F(DOVGameTest, AScreenThatUpdatesUnderItsOverlayAndFailsEveryStepStillReachesTheFallback) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  frame();
  // A state normally stops updating under a substate, which would silence the fault after the
  // first error. With this set, update goes on throwing while the departure overlay plays.
  state()->persistentUpdate = true;
  Faulty::fault = throwIn("update");
  EXPECT_GT(framesUntilFallback(60), 0);
}

TEST_F(DOVGameTest, TheIntroSplashNeverShows) {
  int made = 0;
  FlxGame::introSplashFactory = [&made](const FlxGame::NextState& next) {
    ++made;
    return flixel::util::typeLimit::NextState::createInstance(next);
  };
  start(flixel::FlxGame::InitialState::of<Faulty>(), false);
  frame();
  // The factory is static and refers to a local, so it has to go before the test ends.
  FlxGame::introSplashFactory = nullptr;
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(game->_skipSplash);
  EXPECT_NE(dynamic_cast<Faulty*>(state()), nullptr);
}

TEST_F(DOVGameTest, CrashFilesNeverReplaceOneAnother) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  for (int i = 0; i < 3; ++i) game->reportError({"same second " + std::to_string(i), {}});
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(crashFolder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 3u);
}

// A screen failing on every frame gets a crash file for its first errors
// only; each error is still logged and still brings up the fallback screen
// with its own report.
TEST_F(DOVGameTest, AGameWritesItsFirstFewCrashFilesOnly) {
  start(flixel::FlxGame::InitialState::of<Faulty>());
  FlxG::autoPause = false;
  frame();
  const int reports = FlxGame::kCrashFilesPerRun + 4;
  for (int i = 0; i < reports; ++i) {
    const std::string message = "failure " + std::to_string(i);
    // Without a fault the new screen gets through its first two frames and is current before the
    // error comes.
    Faulty::fault = nullptr;
    FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<Faulty>());
    frames(2);
    ASSERT_NE(dynamic_cast<Faulty*>(state()), nullptr) << message;
    Faulty::fault = throwIn("update", message);
    ASSERT_GT(framesUntilFallback(), 0) << message;
    EXPECT_EQ(shownReport().rfind("Error caught:" + message + "\n", 0), 0u) << shownReport();
  }
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(crashFolder)) files += entry.is_regular_file();
  EXPECT_EQ(files, size_t(FlxGame::kCrashFilesPerRun));
  size_t logged = 0;
  for (const std::string& e : errors) logged += e.rfind("Error caught: failure ", 0) == 0;
  // At least, not exactly: update fails until the fallback takes over, so one failure can be
  // logged more than once. The warning below comes once for the whole run.
  EXPECT_GE(logged, size_t(reports));
  size_t told = 0;
  for (const std::string& w : warnings) told += w.find("written to the log only") != std::string::npos;
  EXPECT_EQ(told, 1u);
  FlxG::autoPause = true;
}

TEST_F(DOVGameTest, AnErrorInTheFirstCreateEndsTheProcessWithItsReport) {
  // This style runs the test afresh in a child process, so the game started inside does not
  // inherit one from this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No screen has run yet that could give way to the fallback, so the error ends the process. The
  // pattern is matched against its error output.
  EXPECT_EXIT(
      {
        Faulty::fault = throwIn("create", "first screen failed");
        start(flixel::FlxGame::InitialState::of<Faulty>());
      },
      testing::ExitedWithCode(255), "Error: Error caught:first screen failed");
}

}  // namespace
