/*
 * Drives timers by hand, feeding a manager made-up seconds instead of a clock, and checks loops,
 * leftover time and callbacks. Starting a timer lists it in its manager, an update first advances
 * the listed timers and then runs the callbacks that are due, and finishing or cancelling takes a
 * timer off the list. Each test gets its own manager and counter from the fixture. The tests with
 * huge loop counts run in a child process, so that a hang ends that child and not the whole run.
 */
#include "flixel/util/FlxTimer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flixel/util/FlxTimerManager.h"
#include "runtime/Error.h"

namespace {

using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;
using runtime::Dynamic;
using runtime::Ref;

// A manager and a callback that counts its calls and what the timer said.
struct Fixture : testing::Test {
  Ref<FlxTimerManager> manager = runtime::make<FlxTimerManager>();
  int calls = 0;
  std::vector<bool> finishedSeen;
  // Captures the fixture itself, so it must not be called after the test ends. It notes the
  // finished flag as it stands during the call, which shows whether the flag is set before or
  // after the callback.
  Ref<runtime::Function> counter = runtime::makeFunction([this](runtime::Args args) {
    ++calls;
    finishedSeen.push_back(args[0].as<FlxTimer>()->finished);
    return Dynamic();
  });
  // The timer knows its manager from here on but is listed only once it is started.
  Ref<FlxTimer> timer() { return runtime::make<FlxTimer>(manager.get()); }
};

using FlxTimerTest = Fixture;

// The signs of time and loops are dropped, while zero loops stay zero and mean endless.
TEST_F(FlxTimerTest, StartDefaultsAndAbsoluteValues) {
  struct Case {
    double time;
    int32_t loops;
    double expectTime;
    int32_t expectLoops;
  } cases[] = {{1, 1, 1, 1}, {-2, -3, 2, 3}, {0.5, 0, 0.5, 0}};
  for (const Case& c : cases) {
    auto t = timer();
    t->start(c.time, counter, c.loops);
    EXPECT_EQ(t->time, c.expectTime);
    EXPECT_EQ(t->loops, c.expectLoops);
    EXPECT_TRUE(t->active);
    EXPECT_TRUE(t->_inManager);
  }
  // The local references are gone by now, so the manager's list is what keeps these three timers
  // alive.
  EXPECT_EQ(manager->timers().size(), 3u);
}

TEST_F(FlxTimerTest, NegativeArgumentsRunThreeLoopsOfTwoSeconds) {
  auto t = timer();
  t->start(-2, counter, -3);
  // Six seconds cover three loops of two seconds. The flag is already true when the last callback
  // runs, but not in the two before it.
  for (int i = 0; i < 6; ++i) manager->update(1.0);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(t->finished);
  EXPECT_FALSE(t->_inManager);
  EXPECT_EQ(finishedSeen, (std::vector<bool>{false, false, true}));
}

TEST_F(FlxTimerTest, ThreeUpdatesOnOneSecondTimer) {
  auto t = timer();
  t->start(1, counter, 1);
  manager->update(0.4);
  manager->update(0.4);
  EXPECT_EQ(calls, 0);
  manager->update(0.4);
  EXPECT_EQ(calls, 1);
  // The three updates add up to 1.2 seconds. The 0.2 past the end stays in the counter even though
  // the timer is finished.
  EXPECT_NEAR(t->get_elapsedTime(), 0.2, 1e-9);
  EXPECT_NEAR(t->get_timeLeft(), 0.8, 1e-9);
  EXPECT_NEAR(t->get_progress(), 0.2, 1e-9);
  EXPECT_EQ(t->get_elapsedLoops(), 1);
  EXPECT_EQ(t->get_loopsLeft(), 0);
  EXPECT_TRUE(manager->timers().empty());
}

TEST_F(FlxTimerTest, EndlessTimerCountsLoopsButCallsOncePerUpdate) {
  auto t = timer();
  t->start(0.25, counter, 0);
  // One second holds four loops of 0.25, yet the callback runs once. The loops left are 0 - 4, so
  // they go negative for an endless timer.
  manager->update(1.0);
  EXPECT_EQ(t->get_elapsedLoops(), 4);
  EXPECT_EQ(t->get_loopsLeft(), -4);
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, CallbacksRunAfterAllTimersAdvanced) {
  auto first = timer();
  auto second = timer();
  double secondElapsedSeenByFirst = -1;
  first->start(0.5, runtime::makeFunction([&](runtime::Args) {
    secondElapsedSeenByFirst = second->get_elapsedTime();
    return Dynamic();
  }));
  // Started later, so it is listed after the first. If callbacks ran during the walk over the
  // list, the first would still see 0 here.
  second->start(10);
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(secondElapsedSeenByFirst, 0.5);
}

TEST_F(FlxTimerTest, ZeroSecondTimerFiresOnNextUpdate) {
  auto t = timer();
  t->start(0, counter, 1);
  // An update with no elapsed time is enough to complete it.
  manager->update(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t->finished);
}

// Safe form: an endless timer of no length completes one loop per update.
TEST_F(FlxTimerTest, EndlessZeroSecondTimerDoesNotHang) {
  // Taking 1e-300 from 1.0 leaves 1.0 unchanged, so a loop that only subtracts would never end.
  // Two updates must count two loops in each case.
  struct Case {
    double time;
    double elapsed;
  } cases[] = {{0, 0}, {0, 1}, {1e-300, 1.0}};
  for (const Case& c : cases) {
    auto t = timer();
    t->start(c.time, counter, 0);
    manager->update(c.elapsed);
    manager->update(c.elapsed);
    EXPECT_EQ(t->get_elapsedLoops(), 2) << c.time;
    // Takes the timer off the list before the next case updates the same manager.
    t->cancel();
  }
}

// A time far below a frame with a huge loop count (a script's timer, a
// flicker of a tiny interval) once took up to 2^31 steps in one update; the
// work of an update is bounded now, and what the time covers still counts.
// Run in a child that an alarm ends, since the fault is a freeze.
TEST_F(FlxTimerTest, TinyLoopsWithAHugeCountTakeOneBoundedUpdate) {
  // In this style the child starts the test program afresh instead of going on from a fork of a
  // process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Full loops are counted and the rest is kept: 0.0165 seconds hold 16 loops of 0.001 and leave
  // 0.0005. A finished timer stops at its last loop, so ten loops of 0.01 take 0.1 out of 10
  // seconds and leave 9.9.
  struct Case {
    const char* what;
    double time, elapsed;
    int32_t loops;
    int32_t loopsAfter;  // -1: not checked exactly
    bool finished;
    double left;  // what stays in the counter
  } cases[] = {
      {"honest: a frame of a 1 ms timer", 0.001, 0.0165, 1000, 16, false, 0.0005},
      {"honest: a lag spike past the last loop", 0.01, 10, 10, 10, true, 9.9},
      {"honest: just past the one-by-one count", 0.001, 1.0255, 2000, 1025, false, 0.0005},
      {"no length, the most loops", 0, 0.016, 2147483647, 2147483647, true, 0.016},
      {"too short to change the counter", 1e-300, 0.016, 2147483647, 2147483647, true, 0.016},
      {"a nanosecond, the most loops", 1e-9, 0.016, 2147483647, -1, false, -1},
      {"a nanosecond, endless", 1e-9, 0.016, 0, -1, false, -1},
  };
  // The pattern allows nothing but the final word, so any row that prints its numbers fails the
  // test, as does a child ended by the alarm.
  EXPECT_EXIT(
      {
        // Counted one by one these take some 2^32 steps, seconds of work;
        // bounded they take microseconds.
        alarm(4);
        for (const Case& c : cases) {
          auto t = timer();
          t->start(c.time, counter, c.loops);
          // The rows share the fixture's counter, so each one starts from zero.
          calls = 0;
          manager->update(c.elapsed);
          // 0.016 / 1e-9 is 16 million loops, with one loop of slack for floating-point error.
          const bool loopsRight = c.loopsAfter < 0 ? std::abs(t->_loopsCounter - 16000000) <= 1
                                                   : t->_loopsCounter == c.loopsAfter;
          // Where no exact rest is given, it must still be less than one loop.
          const bool leftRight = c.left < 0 ? t->_timeCounter >= 0 && t->_timeCounter < t->time
                                            : std::abs(t->_timeCounter - c.left) < 1e-6;
          if (!loopsRight || t->finished != c.finished || !leftRight || calls != 1)
            std::fprintf(stderr, "%s: %d loops, finished %d, %.17g left, %d calls\n", c.what,
                         t->_loopsCounter, int(t->finished), t->_timeCounter, calls);
          t->cancel();
        }
        std::fprintf(stderr, "done\n");
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^done\n$");
}

// An endless timer past the largest loop count wraps as the engine's
// integers do, and still calls back once an update.
TEST_F(FlxTimerTest, AnEndlessTimerPastTheLargestCountGoesOn) {
  auto t = timer();
  t->start(0.25, counter, 0);
  // The update adds two loops: the first wraps to -2147483648, the second gives -2147483647.
  t->_loopsCounter = 2147483647;
  manager->update(0.5);
  EXPECT_EQ(t->_loopsCounter, -2147483647);
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, ResetKeepsOrChangesTime) {
  auto t = timer();
  t->start(2, counter, 3);
  // One loop is done and 0.5 seconds are left over. The reset clears both but keeps time, loops
  // and callback.
  manager->update(2.5);
  t->reset();
  EXPECT_EQ(t->time, 2);
  EXPECT_EQ(t->loops, 3);
  EXPECT_EQ(t->get_elapsedLoops(), 0);
  EXPECT_EQ(t->get_elapsedTime(), 0);
  EXPECT_EQ(t->onComplete, counter);
  t->reset(3);
  EXPECT_EQ(t->time, 3);
}

TEST_F(FlxTimerTest, CancelInsideEndlessCallbackStops) {
  auto t = timer();
  t->start(0.1, runtime::makeFunction([&](runtime::Args args) {
    ++calls;
    // Leaves the manager's list while the update that made this call is still running.
    args[0].as<FlxTimer>()->cancel();
    return Dynamic();
  }), 0);
  manager->update(0.1);
  manager->update(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(manager->timers().empty());
}

TEST_F(FlxTimerTest, RestartInsideFinishedCallbackRejoins) {
  auto t = timer();
  t->start(1, runtime::makeFunction([&](runtime::Args args) {
    // Only the first call restarts. The timer must have left the list before its last callback
    // runs, or the restart would be undone or listed twice.
    if (++calls == 1) args[0].as<FlxTimer>()->start(1);
    return Dynamic();
  }));
  manager->update(1);
  EXPECT_EQ(manager->timers().size(), 1u);
  EXPECT_TRUE(t->_inManager);
  EXPECT_TRUE(t->active);
}

TEST_F(FlxTimerTest, RemovalFillsTheGapWithTheLast) {
  auto a = timer(), b = timer(), c = timer();
  for (auto* t : {a.get(), b.get(), c.get()}) t->start(5);
  // The list a, b, c becomes c, b: the last timer moves into the gap, so list order is not start
  // order.
  a->cancel();
  ASSERT_EQ(manager->timers().size(), 2u);
  EXPECT_EQ(manager->timers()[0], c);
  EXPECT_EQ(manager->timers()[1], b);
  // Removing a timer that is no longer listed changes nothing.
  manager->remove(a.get());
  EXPECT_EQ(manager->timers().size(), 2u);
}

TEST_F(FlxTimerTest, CompleteAllRunsRemainingLoops) {
  auto finite = timer(), endless = timer(), idle = timer();
  finite->start(1, counter, 3);
  endless->start(1, counter, 0);
  // Each of the two timers calls back once, which leaves the finite one two loops for completeAll.
  // The endless one is passed over, since it has no last loop.
  manager->update(1);
  EXPECT_EQ(calls, 2);
  calls = 0;
  manager->completeAll();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(finite->finished);
  EXPECT_FALSE(finite->_inManager);
  EXPECT_FALSE(endless->finished);
  EXPECT_EQ(manager->timers().size(), 1u);
  EXPECT_FALSE(idle->active);
}

// Run one by one, two billion loops with a callback each would hold the
// frame for minutes; past the bound only the last loop calls back.
TEST_F(FlxTimerTest, CompleteAllOfTheMostLoopsEndsSoon) {
  // The expected calls are the bound plus one for the last loop, while the loop counter still has
  // to reach the full count.
  EXPECT_EXIT(
      {
        alarm(10);
        auto t = timer();
        t->start(1, counter, 2147483647);
        manager->completeAll();
        const bool right = t->finished && !t->_inManager && t->_loopsCounter == 2147483647 &&
                           calls == FlxTimerManager::kMostCallbacksEach + 1;
        if (!right) std::fprintf(stderr, "%d loops, %d calls\n", t->_loopsCounter, calls);
        std::fflush(stderr);
        std::_Exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FlxTimerTest, CompleteAllStopsWhenACallbackDeactivates) {
  auto t = timer();
  t->start(1, runtime::makeFunction([&](runtime::Args args) {
    ++calls;
    // Clearing the flag, without cancelling, is enough to end the run after one of five loops.
    args[0].as<FlxTimer>()->active = false;
    return Dynamic();
  }), 5);
  manager->completeAll();
  EXPECT_EQ(calls, 1);
}

// Safe form: timers dropped by a state switch can be started again.
TEST_F(FlxTimerTest, ClearEmptiesAndStartRejoins) {
  auto t = timer();
  t->start(1, counter);
  manager->clear();
  EXPECT_TRUE(manager->timers().empty());
  // Clearing empties the list but leaves the timer active, so a later start must list it again
  // even though the flag is already set.
  EXPECT_TRUE(t->active);
  EXPECT_FALSE(t->_inManager);
  manager->update(5);
  EXPECT_EQ(calls, 0);
  t->start(1, counter);
  manager->update(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, DestroyedTimerStaysListedAndSafe) {
  // A weak reference, so that after the block only the manager's list owns the timer.
  runtime::WeakRef<FlxTimer> watch;
  {
    auto t = timer();
    watch = runtime::WeakRef<FlxTimer>(t.get());
    t->start(1, counter, 2);
    // Drops the callback but not the place in the list, so the timer goes on counting without
    // calling anyone.
    t->destroy();
  }
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->onComplete, nullptr);
  manager->update(1);
  EXPECT_EQ(watch->get_elapsedLoops(), 1);
  EXPECT_EQ(calls, 0);
  // The second loop is the last one. The list lets go and the timer is freed.
  manager->update(1);
  EXPECT_FALSE(watch);
}

TEST_F(FlxTimerTest, ManagerDestroyDropsTimersAndIgnoresNewOnes) {
  auto t = timer();
  t->start(1);
  manager->destroy();
  EXPECT_TRUE(manager->timers().empty());
  EXPECT_FALSE(manager->exists);
  // Starting on a destroyed manager is no error; the timer is just not listed.
  t->start(1);
  EXPECT_TRUE(manager->timers().empty());
}

TEST_F(FlxTimerTest, TimerWithoutManagerCountsNothing) {
  // A global manager left behind by another test would take in the timer below.
  ASSERT_EQ(FlxTimer::globalManager, nullptr);
  auto t = runtime::make<FlxTimer>();
  t->start(1, counter);
  t->cancel();
  EXPECT_TRUE(t->finished);
  EXPECT_EQ(calls, 0);
}

TEST_F(FlxTimerTest, WaitAndLoopHelpersUseGlobalManager) {
  FlxTimer::globalManager = manager;
  int waited = 0;
  std::vector<int32_t> loopsSeen;
  FlxTimer::wait(1, runtime::makeFunction([&](runtime::Args args) {
    // Adds 1 for a call without arguments and more if any are passed, so a total of 1 proves a
    // single, bare call.
    waited += static_cast<int>(args.size()) + 1;
    return Dynamic();
  }));
  FlxTimer::loop(1, runtime::makeFunction([&](runtime::Args args) {
    loopsSeen.push_back(args[0].asInt());
    return Dynamic();
  }), 2);
  // Both timers took their manager when they were created, so they run on after the global one is
  // cleared.
  FlxTimer::globalManager = nullptr;
  manager->update(1);
  manager->update(1);
  EXPECT_EQ(waited, 1);
  // The loop helper passes the number of the loop just completed, counted from 1.
  EXPECT_EQ(loopsSeen, (std::vector<int32_t>{1, 2}));
}

TEST_F(FlxTimerTest, ThrowingCallbackLeavesManagerUsable) {
  auto bad = timer(), good = timer();
  // Started first, so its callback throws before the good one gets its turn.
  bad->start(1, runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("cb"); }), 0);
  good->start(1, counter, 0);
  EXPECT_THROW(manager->update(1), runtime::Error);
  EXPECT_EQ(calls, 0);
  bad->cancel();
  // The good timer's missed call is not made up: only this update counts.
  manager->update(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, ManagerIsInvisibleBasic) {
  EXPECT_FALSE(manager->visible);
  EXPECT_TRUE(manager->active);
}

}  // namespace
