/*
 * Checks how a flicker blinks an object by toggling its `visible` flag from a timer, and what is
 * left behind when it ends, is stopped or is restarted. The fixture installs a fresh global timer
 * manager, so flicker time moves only when a test updates it, in whole frames through `runToEnd`
 * or by one chosen step. Results are read from the object, the flicker and its timer, and the log
 * its callbacks fill.
 */
#include "flixel/effects/FlxFlicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/GameProbe.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"

namespace {

using flixel::FlxG;
using flixel::FlxObject;
using flixel::effects::FlxFlicker;
using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;
using runtime::make;
using runtime::Ref;

constexpr double kFrame = 1.0 / 60;

// A global timer manager of its own and an object to blink.
struct FlickerTest : testing::Test {
  // Members are built before this body runs, so `restore` exists before the manager is replaced.
  // It is destroyed after the destructor body has stopped the flicker.
  FlickerTest() { FlxTimer::globalManager = make<FlxTimerManager>(); }
  ~FlickerTest() override { FlxFlicker::stopFlickering(object.get()); }

  // Updates until the flicker lets go of the object (or `limit` frames).
  int runToEnd(int limit = 1000) {
    int frames = 0;
    // A result below `limit` means the flicker ended by itself; one equal to it means the loop
    // gave up or ended on the very last frame.
    while (FlxFlicker::isFlickering(object.get()) && frames < limit) {
      FlxTimer::globalManager->update(kFrame);
      ++frames;
    }
    return frames;
  }
  Ref<runtime::Function> logging(std::string name) {
    return runtime::makeFunction([this, name](runtime::Args) {
      log.push_back(name);
      return runtime::Dynamic();
    });
  }

  probe::GlobalManagers restore;
  Ref<FlxObject> object = make<FlxObject>();
  std::vector<std::string> log;
};

TEST_F(FlickerTest, DefaultsRunTwentyFiveLoopsAndEndVisible) {
  FlxFlicker* flicker = FlxFlicker::flicker(object.get());
  EXPECT_EQ(flicker->timer->loops, 25);
  int toggles = 0;
  bool was = object->visible;
  for (int i = 0; i < 120 && FlxFlicker::isFlickering(object.get()); ++i) {
    FlxTimer::globalManager->update(kFrame);
    // Only the state after an update is compared, so two toggles inside one update would cancel
    // out and count as none.
    if (object->visible != was) ++toggles;
    was = object->visible;
  }
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->visible);
  EXPECT_LE(toggles, 60) << "at most one toggle per update";
}

TEST_F(FlickerTest, EndVisibilityFalseEndsHidden) {
  FlxFlicker::flicker(object.get(), 0.2, 0.05, false);
  runToEnd();
  EXPECT_FALSE(object->visible);
}

TEST_F(FlickerTest, ProgressRunsBeforeCompletionOnTheLastToggle) {
  // Duration over interval gives 0.1 / 0.05 = 2 toggles, hence two progress entries, with
  // completion after the second.
  FlxFlicker::flicker(object.get(), 0.1, 0.05, true, true, logging("complete"), logging("progress"));
  runToEnd();
  EXPECT_EQ(log, (std::vector<std::string>{"progress", "progress", "complete"}));
}

TEST_F(FlickerTest, RestartFalseKeepsTheRunningFlicker) {
  FlxFlicker* first = FlxFlicker::flicker(object.get(), 1, 0.1);
  // The last argument refuses a restart, so the new 5 and 0.5 are dropped and the running flicker
  // is returned.
  FlxFlicker* again = FlxFlicker::flicker(object.get(), 5, 0.5, false, false);
  EXPECT_EQ(again, first);
  EXPECT_EQ(flixel::util::FlxSpriteUtil::flicker(object.get(), 5, 0.5, false, false), first)
      << "the sprite utilities forward, forceRestart as restart";
  EXPECT_EQ(first->duration, 1);
  EXPECT_EQ(first->interval, 0.1);
}

TEST_F(FlickerTest, RestartStopsTheOldOneWithoutItsCompletion) {
  FlxFlicker* first = FlxFlicker::flicker(object.get(), 1, 0.05, false, true, logging("old complete"));
  // A step of 0.06 passes the 0.05 interval once, so a single toggle has hidden the object.
  FlxTimer::globalManager->update(0.06);
  ASSERT_FALSE(object->visible);
  Ref<FlxTimer> oldTimer = first->timer;
  FlxFlicker* second = FlxFlicker::flicker(object.get(), 0.1, 0.05);
  EXPECT_TRUE(object->visible) << "the stopped flicker leaves the object visible";
  EXPECT_TRUE(oldTimer->finished);
  EXPECT_EQ(second, first) << "the stopped flicker went back to the pool and was handed out again";
  runToEnd();
  EXPECT_TRUE(log.empty());
}

TEST_F(FlickerTest, DurationBelowTheIntervalBlinksUntilStopped) {
  FlxFlicker::flicker(object.get(), 0.01, 0.05, false);
  // Getting the limit back shows the flicker still on after 600 frames, ten seconds, far beyond
  // its duration of 0.01 s.
  EXPECT_EQ(runToEnd(600), 600);
  flixel::util::FlxSpriteUtil::stopFlickering(object.get());
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->visible);
}

TEST_F(FlickerTest, StopAlwaysLeavesTheObjectVisible) {
  FlxFlicker* flicker = FlxFlicker::flicker(object.get(), 1, 0.05, false);
  FlxTimer::globalManager->update(0.06);
  ASSERT_FALSE(object->visible);
  // Hidden was asked for as the end state, but that holds for a natural end only; stopping shows
  // the object.
  flicker->stop();
  EXPECT_TRUE(object->visible);
  // Back in the pool: these do nothing.
  flicker->stop();
  flicker->pause();
  flicker->resume();
  EXPECT_FALSE(flicker->object);
  Ref<FlxObject> never = make<FlxObject>();
  EXPECT_FALSE(flixel::util::FlxSpriteUtil::isFlickering(never.get()));
  flixel::util::FlxSpriteUtil::stopFlickering(never.get());
}

TEST_F(FlickerTest, IntervalFallsBackToTheStepAndNeverToZero) {
  const double elapsed = FlxG::elapsed;
  const int32_t rate = FlxG::updateFramerate;
  // With no elapsed time the interval comes from the framerate: 1 / 50 = 0.02 s, so one second
  // takes 1 / 0.02 = 50 loops.
  FlxG::elapsed = 0;
  FlxG::updateFramerate = 50;
  FlxFlicker* flicker = FlxFlicker::flicker(object.get(), 1, 0);
  EXPECT_DOUBLE_EQ(flicker->interval, 1.0 / 50);
  EXPECT_EQ(flicker->timer->loops, 50) << "a 1 s flicker is not endless";
  flicker->stop();
  FlxG::updateFramerate = 0;  // no game yet
  EXPECT_DOUBLE_EQ(FlxFlicker::flicker(object.get(), 1, 0)->interval, 1.0 / 60);
  FlxFlicker::stopFlickering(object.get());
  FlxG::updateFramerate = rate;
  FlxG::elapsed = 0.02;
  // A negative interval is replaced just like zero, here by the elapsed time of 0.02 s.
  EXPECT_DOUBLE_EQ(FlxFlicker::flicker(object.get(), 1, -1)->interval, 0.02);
  FlxG::elapsed = elapsed;
}

TEST_F(FlickerTest, StateSwitchStopsEveryFlickerWithoutCallbacks) {
  FlxFlicker::flicker(object.get(), 1, 0.05, false, true, logging("complete"), logging("progress"));
  FlxTimer::globalManager->update(0.06);
  runtime::WeakRef<FlxObject> watch(object.get());
  FlxG::signals->preStateSwitch.dispatch();
  EXPECT_FALSE(FlxFlicker::isFlickering(object.get()));
  EXPECT_TRUE(object->visible);
  EXPECT_EQ(log, (std::vector<std::string>{"progress"}));
  // Drops the fixture's own reference, so the weak one empties only if nothing else owns the
  // object. The destructor then passes null to `stopFlickering`.
  object = nullptr;
  EXPECT_FALSE(watch.get()) << "no flicker holds the object after the switch";
}

TEST_F(FlickerTest, FlickersArePooled) {
  FlxFlicker* first = FlxFlicker::flicker(object.get(), 0.1, 0.05);
  runToEnd();
  EXPECT_EQ(FlxFlicker::flicker(object.get(), 0.1, 0.05), first);
}

}  // namespace
