/*
 * Drives a FlxGame frame by frame on a fake clock and checks how it starts, resets and switches
 * states, how elapsed milliseconds become steps, and what pauses or resumes the loop. The probe
 * state, plugin and signals append names to one shared trace. A test notes the trace's size as a
 * mark and later compares joined(mark), so the order of events is checked as well as their
 * presence. FlxG's settings are static, which is why several tests put them back at their end.
 */
#include "flixel/FlxGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

#include "flixel/GameProbe.h"
#include "flixel/FlxG.h"
#include "flixel/group/WarningRecorder.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/VCRFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace {

using flixel::FlxG;
using flixel::FlxGame;
using flixel::FlxState;
using probe::Game;
using probe::joined;
using probe::ProbeState;
using probe::trace;
using runtime::make;
using runtime::Ref;

TEST(FlxGame, StartUpWithoutSplashFiresTheGameStartAroundTheFirstState) {
  Game g(probe::initial<ProbeState>("first"));
  EXPECT_EQ(joined(),
            "preGameReset postGameReset preStateSwitch preGameStart preStateCreate first.create postGameStart "
            "postStateSwitch");
  // A raised flag makes a switch fire the game-start signals, so it must be down again once the
  // first state exists; otherwise the next ordinary switch would announce the game start a second
  // time.
  EXPECT_FALSE(g.game->_gameJustStarted);
}

// The splash hands over with a switch; its outro marks the game as started.
class Splash : public ProbeState {
 public:
  // The flag goes up before the base gets done, so it is already set when the switch goes ahead
  // and the signals fire around the state that follows the splash.
  void startOutro(const Ref<runtime::Function>& done) override {
    FlxG::game->_gameJustStarted = true;
    FlxState::startOutro(done);
  }
  // Maker of the state to show after the splash. The factory fills it in, and the onUpdate hook
  // passes it to switchState.
  FlxGame::NextState next;
};

TEST(FlxGame, StartUpWithSplashFiresTheGameStartAroundTheStateAfterIt) {
  FlxGame::introSplashFactory = [](const FlxGame::NextState& next) {
    auto splash = make<Splash>();
    splash->name = "splash";
    splash->next = next;
    splash->onUpdate = [](ProbeState& s) { FlxG::switchState(static_cast<Splash&>(s).next); };
    return Ref<FlxState>(splash);
  };
  // The last argument, false, turns the splash on; the tests that leave it out start straight in
  // their own state.
  Game g(probe::initial<ProbeState>("first"), 60, 60, false);
  EXPECT_EQ(joined(), "preGameReset postGameReset preStateSwitch preStateCreate splash.create postStateSwitch");
  size_t mark = trace.size();
  g.frame(16);  // the splash asks for the switch
  g.frame(17);  // carried out at the start of this step
  std::string second = joined(mark);
  // A search rather than a full comparison, because the mark lies before the splash's own last
  // frame, whose entries come first in this text.
  EXPECT_NE(second.find("preStateSwitch splash.destroy preGameStart preStateCreate first.create postGameStart "
                        "postStateSwitch preUpdate first.update"),
            std::string::npos)
      << second;
}

TEST(FlxGame, StepAndDrawOrder) {
  Game g(probe::initial<ProbeState>());
  FlxG::plugins->addPlugin(make<probe::ProbePlugin>().get());
  size_t mark = trace.size();
  g.frame(17);
  EXPECT_EQ(joined(mark), "preUpdate plugin.update state.update postUpdate preDraw plugin.draw state.draw postDraw");
  // The setting swaps the drawing order alone: the plugin still updates before the state in both
  // traces.
  FlxG::plugins->drawOnTop = true;
  mark = trace.size();
  g.frame(17);
  EXPECT_EQ(joined(mark), "preUpdate plugin.update state.update postUpdate preDraw state.draw plugin.draw postDraw");
}

TEST(FlxGame, ResetGameFiresResetAndStartWithinOneStep) {
  Game g(probe::initial<ProbeState>("first"));
  FlxG::resetGame();
  // The mark is taken after the request, so the trace below shows that the reset is carried out in
  // the next step and not inside resetGame. The same frame then updates and draws the new state.
  size_t mark = trace.size();
  g.frame(17);
  EXPECT_EQ(joined(mark),
            "preGameReset postGameReset preStateSwitch first.destroy preGameStart preStateCreate first.create "
            "postGameStart postStateSwitch preUpdate first.update postUpdate preDraw first.draw postDraw");
}

// Steps run by a run of frames on the fake clock.
TEST(FlxGame, FixedTimestepAccumulator) {
  // At 60 updates a step costs 16.67 ms, and at 60 draws the backlog is cut to 32.33 ms, so even
  // 5000 ms pays for one step. At 120 updates a step costs 8.33 ms and the same cap pays for
  // three. At 30 updates a step costs 33.33 ms: the first 17 ms frame is too short, and the second
  // brings the backlog to 34 ms, enough for one.
  struct Case {
    const char* name;
    int updateRate, drawRate;
    std::vector<int> frameMs;
    std::vector<int> stepsPerFrame;
  } cases[] = {
      {"the first frame steps even with no time passed", 60, 60, {0}, {1}},
      {"a 50 ms frame at 60/60 runs one step", 60, 60, {16, 50}, {1, 1}},
      {"a huge frame at 60/60 runs one step", 60, 60, {16, 5000}, {1, 1}},
      {"120/60 runs at most three", 120, 60, {8, 5000}, {1, 3}},
      {"30/60 steps every other frame", 30, 60, {0, 17, 17}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    Game g(probe::initial<ProbeState>(), c.updateRate, c.drawRate);
    for (size_t i = 0; i < c.frameMs.size(); ++i) {
      // Counts are taken as differences per frame, since steps() runs on over the life of the
      // Game.
      int before = g.steps();
      g.frame(c.frameMs[i]);
      EXPECT_EQ(g.steps() - before, c.stepsPerFrame[i]) << c.name << ", frame " << i;
    }
  }
}

TEST(FlxGame, CapOfTheAccumulatorFollowsTheDrawRate) {
  Game g(probe::initial<ProbeState>(), 60, 60);
  // That is 32.33 ms, one millisecond short of two draw intervals, so at equal rates a late frame
  // cannot pay for two steps.
  EXPECT_NEAR(g.game->_maxAccumulation, 2000.0 / 60 - 1, 1e-9);
  // Never below one step: 10 updates a second at 60 draws.
  FlxG::set_updateFramerate(10);
  // A step now lasts 1000 / 10 = 100 ms. With the cap left at 32.33 ms the backlog could never
  // reach the price of one step and the game would stand still.
  EXPECT_DOUBLE_EQ(g.game->_maxAccumulation, 100);
}

TEST(FlxGame, VariableTimestepIsCappedByTheScaledMaximum) {
  Game g(probe::initial<ProbeState>());
  FlxG::fixedTimestep = false;
  FlxG::timeScale = 0.5;
  g.frame(40);
  // 40 ms is under the maximum, so only the time scale acts: 0.04 * 0.5 = 0.02 s.
  EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.02);
  g.frame(400);
  // Unlimited, 400 ms would give 0.2 s. The maximum of 0.1 s is scaled too, which leaves 0.05 s.
  EXPECT_DOUBLE_EQ(FlxG::elapsed, 0.05);
  FlxG::fixedTimestep = true;
  FlxG::timeScale = 1;
}

TEST(FlxGame, AutoPauseFreezesAndDoesNotOweTheMissedTime) {
  Game g(probe::initial<ProbeState>(), 120, 60);
  g.frame(16);
  platform::input::Event event;
  platform::app::Stage::current().deactivate.dispatch(event);
  EXPECT_EQ(platform::app::Stage::current().frameRate(), 10);
  int before = g.steps();
  // Two seconds pass here, which at 8.33 ms a step would be 240 steps if the time were owed.
  g.frames(20, 100);
  EXPECT_EQ(g.steps(), before);
  platform::app::Stage::current().activate.dispatch(event);
  EXPECT_EQ(platform::app::Stage::current().frameRate(), 60);
  g.frame(9);  // only this frame's time counts, plus what was left before
  // Less than one step of 8.33 ms can be left from before the pause; with the 9 ms of this frame
  // that stays below 17.33 ms, so at most two steps fit.
  EXPECT_LE(g.steps() - before, 2);
}

// Records the focus hooks beside the signals.
class FocusState : public ProbeState {
 public:
  // Both hooks write to the trace that the signals write to, which makes their relative order
  // visible.
  void onFocusLost() override { trace.push_back("state.onFocusLost"); }
  void onFocus() override { trace.push_back("state.onFocus"); }
};

TEST(FlxGame, FocusSignalsComeBeforeTheStateHooks) {
  Game g(probe::initial<FocusState>());
  platform::input::Event event;
  size_t mark = trace.size();
  platform::app::Stage::current().deactivate.dispatch(event);
  platform::app::Stage::current().activate.dispatch(event);
  EXPECT_EQ(joined(mark), "focusLost state.onFocusLost focusGained state.onFocus");
  // Without auto-pause only the signals and hooks run: the loop goes on.
  FlxG::autoPause = false;
  platform::app::Stage::current().deactivate.dispatch(event);
  EXPECT_EQ(platform::app::Stage::current().frameRate(), 60);
  int before = g.steps();
  g.frame(17);
  EXPECT_EQ(g.steps(), before + 1);
  platform::app::Stage::current().activate.dispatch(event);
  FlxG::autoPause = true;
}

TEST(FlxGame, ChildrenBelowTheMouseGoUnderTheInputContainer) {
  Game g(probe::initial<ProbeState>());
  auto child = make<platform::display::Sprite>();
  FlxG::addChildBelowMouse(child.get());
  // Children with a higher index are drawn later, so being one index lower puts the child directly
  // beneath the input container.
  EXPECT_EQ(g.game->getChildIndex(child.get()) + 1, g.game->getChildIndex(g.game->_inputContainer.get()));
  FlxG::removeChild(child.get());
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(FlxGame, PausedVcrSkipsFramesUnlessAStepOrASwitchIsAsked) {
  Game g(probe::initial<ProbeState>("first"));
  FlxG::vcr->paused = true;
  int before = g.steps();
  g.frame(17);
  EXPECT_EQ(g.steps(), before);
  FlxG::vcr->stepRequested = true;
  g.frame(17);
  EXPECT_EQ(g.steps(), before + 1);
  // The request is good for one step; if it stayed set, the paused recorder would go on stepping.
  EXPECT_FALSE(FlxG::vcr->stepRequested);
  FlxG::switchState(FlxGame::InitialState::toNextState(probe::initial<ProbeState>("second")));
  g.frame(17);
  // The whole trace is searched without a mark, which is enough because no earlier state was
  // called "second".
  EXPECT_NE(joined().find("second.create"), std::string::npos);
  FlxG::vcr->paused = false;
}

TEST(FlxGame, InactiveStateHoldsTheStepAndThePendingSwitch) {
  Game g(probe::initial<ProbeState>("first"));
  g.state()->active = false;
  FlxG::switchState(FlxGame::NextState::of<ProbeState>());
  size_t mark = trace.size();
  g.frame(17);
  // The pending switch would destroy the first state, so the missing entry shows that it was held
  // back.
  EXPECT_EQ(joined(mark).find("first.destroy"), std::string::npos);
  g.state()->active = true;
  g.frame(17);
  // The mark has not moved, but the check above found no destroy in the first frame, so this one
  // must come from the second.
  EXPECT_NE(joined(mark).find("first.destroy"), std::string::npos);
}

TEST(FlxGame, ResizeTellsTheScaleModeTheStateAndTheSignal) {
  Game g(probe::initial<ProbeState>());
  std::vector<int> sizes;
  auto fn = FlxG::signals->gameResized.add([&](int32_t w, int32_t h) { sizes = {w, h}; });
  g.game->resizeGame(2560, 1080);
  EXPECT_EQ(sizes, (std::vector<int>{2560, 1080}));
  // The height allows a scale of 1080 / 720 = 1.5, which makes the picture 1920 wide; the 640 left
  // over is split into 320 on each side.
  EXPECT_EQ(g.game->x, 320);
  // The listener holds a reference to the local vector, so it must be gone before the test
  // returns.
  FlxG::signals->gameResized.remove(fn);
  g.game->resizeGame(1280, 720);
}

TEST(FlxGame, NextStateThatYieldsNoStateReachesTheGuard) {
  Game g(probe::initial<ProbeState>("first"));
  std::string folder = (std::filesystem::temp_directory_path() / "h-core-crash").string() + "/";
  // Anything left by an earlier run has to go, because the first file found in the folder is later
  // taken to be this run's report.
  std::filesystem::remove_all(folder);
  FlxGame::crashFolder = folder;
  // The maker runs without failing but returns the number 3, so the error has to come from the
  // check on its result.
  FlxG::switchState(FlxGame::NextState::fromMaker(runtime::makeFunction([](runtime::Args) { return runtime::Dynamic(3); })));
  g.frame(17);
  ASSERT_EQ(g.errors.size(), 1u);
  EXPECT_EQ(g.errors[0], "The next state could not be created: the state maker did not give a FlxState.");
  // The request is spent: the next frame does not fail again.
  g.frame(17);
  EXPECT_EQ(g.errors.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(folder));
  auto file = std::filesystem::directory_iterator(folder)->path();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // rfind with position 0 can match only at the very start, so this asks whether the report begins
  // with that text.
  EXPECT_EQ(text.str().rfind("Error caught: The next state could not be created", 0), 0u) << text.str();
  FlxGame::crashFolder.clear();
  std::filesystem::remove_all(folder);
}

TEST(FlxGame, GlobalTimersAreClearedOnStateSwitch) {
  Game g(probe::initial<ProbeState>());
  // Ten seconds cannot run out in the single 17 ms frame below, so an empty list there is the work
  // of the switch and not of a finished timer.
  auto timer = flixel::util::FlxTimer::wait(10, nullptr);
  ASSERT_EQ(flixel::util::FlxTimer::globalManager->timers().size(), 1u);
  EXPECT_EQ(FlxG::plugins->list[0].get(), flixel::util::FlxTimer::globalManager.get());
  FlxG::switchState(FlxGame::NextState::of<ProbeState>());
  g.frame(17);
  EXPECT_TRUE(flixel::util::FlxTimer::globalManager->timers().empty());
}

// Whatever a script made of the loop's numbers, a frame runs a bounded
// number of steps and draws, and the loop comes round to stepping again.
TEST(FlxGame, AFrameRunsBoundedStepsAndDrawsWhateverTheLoopsNumbers) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    std::function<void(FlxGame&)> set;
    int firstMs;
    // A step of 0 ms never uses up the backlog, so only kMostStepsPerFrame ends the frame, both
    // times. A minute is worth about 3600 steps; the next count of 1 shows that what the bounded
    // frame left over is dropped. A backlog of -1e300 swallows any 17 ms added to it, so the loop
    // must start it afresh: no step in that frame, one in the next.
    int first, next;  // steps in that frame and in a 17 ms frame after it
  } cases[] = {
      {"a step of 0 ms", [](FlxGame& g) { g._stepMS = 0; }, 17, FlxGame::kMostStepsPerFrame,
       FlxGame::kMostStepsPerFrame},
      {"a backlog of a minute under a limit of 1e12 ms", [](FlxGame& g) { g._maxAccumulation = 1e12; }, 60000,
       FlxGame::kMostStepsPerFrame, 1},
      {"a limit below one step", [](FlxGame& g) { g._maxAccumulation = -5; }, 17, 1, 1},
      {"a limit that is not a number", [nan](FlxGame& g) { g._maxAccumulation = nan; }, 17, 1, 1},
      {"a backlog that is not a number", [nan](FlxGame& g) { g._accumulator = nan; }, 17, 0, 1},
      {"a backlog far below zero", [](FlxGame& g) { g._accumulator = -1e300; }, 17, 0, 1},
  };
  for (const Case& c : cases) {
    Game g(probe::initial<ProbeState>());
    // An ordinary frame first, so that the strange number lands in a loop that is already running.
    g.frame(17);
    c.set(*g.game);
    int before = g.steps();
    size_t mark = trace.size();
    g.frame(c.firstMs);
    EXPECT_EQ(g.steps() - before, c.first) << c.name;
    EXPECT_NE(joined(mark).find("state.draw"), std::string::npos) << c.name << ": the frame drew";
    before = g.steps();
    g.frame(17);
    EXPECT_EQ(g.steps() - before, c.next) << c.name;
  }
}

TEST(FlxGame, AScriptsStepTimeOutsideOneToAThousandMsIsRefused) {
  Game g(probe::initial<ProbeState>());
  const runtime::Symbol stepMS("_stepMS");
  // 1000 / 60, the step at the default rate. Expecting this value also marks a case as refused, so
  // an accepted case must not use the same number.
  const double kept = g.game->_stepMS;
  struct Case {
    const char* name;
    runtime::Dynamic value;
    double stepMS;
  } cases[] = {
      {"0", runtime::Dynamic(0), kept},
      {"negative", runtime::Dynamic(-16), kept},
      {"not a number", runtime::Dynamic(std::nan("")), kept},
      {"endless", runtime::Dynamic(std::numeric_limits<double>::infinity()), kept},
      {"under 1 ms", runtime::Dynamic(0.5), kept},
      {"over a second", runtime::Dynamic(1000.5), kept},
      {"a text", runtime::Dynamic("fast"), kept},
      {"1 ms", runtime::Dynamic(1), 1},
      {"a second", runtime::Dynamic(1000), 1000},
      {"8 ms", runtime::Dynamic(8), 8},
  };
  for (const Case& c : cases) {
    // A direct write to the member skips the range check, which applies to the property set
    // through Reflect below.
    g.game->_stepMS = kept;
    WarningRecorder warnings;
    runtime::Reflect::setProperty(runtime::Dynamic(g.game), stepMS, c.value);
    EXPECT_EQ(g.game->_stepMS, c.stepMS) << c.name;
    EXPECT_EQ(runtime::Reflect::getProperty(runtime::Dynamic(g.game), stepMS).asFloat(), c.stepMS) << c.name;
    // One warning for a refused value, none for an accepted one; both ends of the range, 1 and
    // 1000, are accepted.
    EXPECT_EQ(warnings.lines.size(), c.stepMS == kept ? 1u : 0u) << c.name;
  }
  WarningRecorder warnings;
  g.game->_stepMS = kept;
  runtime::Reflect::setProperty(runtime::Dynamic(g.game), stepMS, runtime::Dynamic(0));
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"[WARNING] FlxGame._stepMS: a step of 0 ms is refused: it must "
                                                     "be a number from 1 to 1000; it stays 16.6666666666667."});
}

TEST(FlxGame, AKeyPressOrTheFocusComingBackLiftsAScriptsPause) {
  Game g(probe::initial<ProbeState>());
  platform::app::Stage& stage = platform::app::Stage::current();
  platform::input::KeyboardEvent key;
  platform::input::Event event;
  struct Case {
    const char* name;
    std::function<void()> pause;
    std::function<void()> lift;
  } cases[] = {
      {"the recorder paused, then a key", [] { FlxG::vcr->pause(); }, [&] { stage.keyDown.dispatch(key); }},
      {"the recorder's flag set, then a key", [] { FlxG::vcr->paused = true; }, [&] { stage.keyDown.dispatch(key); }},
      {"a lost focus claimed, then a key", [&] { g.game->_lostFocus = true; }, [&] { stage.keyDown.dispatch(key); }},
      {"the recorder paused, then the focus back", [] { FlxG::vcr->paused = true; },
       [&] { stage.activate.dispatch(event); }},
  };
  // All cases share one Game, so each has to leave it running, or the next would start from a
  // pause it did not make.
  for (const Case& c : cases) {
    c.pause();
    int before = g.steps();
    g.frames(3, 17);
    EXPECT_EQ(g.steps(), before) << c.name << ": paused";
    c.lift();
    EXPECT_FALSE(FlxG::vcr->paused) << c.name;
    EXPECT_FALSE(g.game->_lostFocus) << c.name;
    g.frame(17);
    EXPECT_EQ(g.steps(), before + 1) << c.name << ": going again";
  }
}

}  // namespace
