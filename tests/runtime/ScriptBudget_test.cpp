#include "runtime/ScriptBudget.h"

#include <gtest/gtest.h>

namespace {

using runtime::ScriptBudget;

struct BudgetFixture : ::testing::Test {
  double saved = ScriptBudget::limitSeconds;
  void TearDown() override {
    ScriptBudget::limitSeconds = saved;
    ScriptBudget::clearStop();
  }
};

bool exceededWithin(int checks) {
  for (int i = 0; i < checks; ++i)
    if (ScriptBudget::exceeded()) return true;
  return false;
}

TEST_F(BudgetFixture, OutsideAnyScriptCallNothingIsExceeded) {
  ScriptBudget::limitSeconds = 0;
  EXPECT_FALSE(ScriptBudget::active());
  EXPECT_FALSE(exceededWithin(10000));
}

TEST_F(BudgetFixture, ACallPastItsBudgetStaysExceededUntilItEnds) {
  ScriptBudget::limitSeconds = 0;
  {
    ScriptBudget::Scope call;
    EXPECT_TRUE(ScriptBudget::active());
    EXPECT_FALSE(ScriptBudget::spent());
    EXPECT_TRUE(exceededWithin(1));
    EXPECT_TRUE(ScriptBudget::spent());
    EXPECT_TRUE(ScriptBudget::exceeded());
  }
  EXPECT_FALSE(ScriptBudget::spent());
  EXPECT_FALSE(exceededWithin(10000));
}

TEST_F(BudgetFixture, NestedCallsShareTheOutermostDeadline) {
  ScriptBudget::limitSeconds = 3600;
  ScriptBudget::Scope outer;
  {
    ScriptBudget::limitSeconds = 0;
    ScriptBudget::Scope inner;
    EXPECT_FALSE(exceededWithin(10000));
  }
  EXPECT_FALSE(exceededWithin(10000));
}

TEST_F(BudgetFixture, AStopEndsTheCallThatRunsWhenItComesAndNoLaterOne) {
  ScriptBudget::limitSeconds = 3600;
  {
    ScriptBudget::Scope running;
    EXPECT_FALSE(exceededWithin(10000));
    ScriptBudget::requestStop();
    EXPECT_TRUE(ScriptBudget::stopRequested());
    EXPECT_TRUE(exceededWithin(256));
    EXPECT_TRUE(ScriptBudget::spent());
    ScriptBudget::Scope nested;
    EXPECT_TRUE(ScriptBudget::exceeded());
  }
  // The program's closing still runs its scripts' last hooks.
  ScriptBudget::Scope later;
  EXPECT_FALSE(exceededWithin(10000));
  EXPECT_TRUE(ScriptBudget::stopRequested());
}

}  // namespace

// The budget's clock, moved by hand: no test waits on the real one.
struct FakeClockFixture : BudgetFixture {
  static inline int64_t now = 0;
  static int64_t read() { return now; }
  double savedWall = ScriptBudget::wallLimitSeconds;
  void SetUp() override {
    now = 1'000'000'000;
    ScriptBudget::setClock(&read);
    ScriptBudget::limitSeconds = 2;
    ScriptBudget::wallLimitSeconds = 30;
  }
  void TearDown() override {
    ScriptBudget::setClock(nullptr);
    ScriptBudget::wallLimitSeconds = savedWall;
    BudgetFixture::TearDown();
  }
  static void advance(double seconds) { now += int64_t(seconds * 1e9); }
  // A script's loop step that takes `seconds`.
  static bool step(double seconds) {
    advance(seconds);
    return exceededWithin(32);
  }
  // A call into the game's own code that takes `seconds`.
  static void gameFunction(double seconds) {
    ScriptBudget::Native native;
    advance(seconds);
  }
};

TEST_F(FakeClockFixture, TimeInTheGamesFunctionsDoesNotCountAgainstTheScript) {
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  EXPECT_FALSE(step(0.5));
  gameFunction(5);
  EXPECT_FALSE(step(0.5)) << "one second of script time, five in a game function";
  for (int i = 0; i < 4; ++i) {
    gameFunction(2);
    EXPECT_FALSE(step(0.1));
  }
  EXPECT_TRUE(step(1)) << "past two seconds of the script's own";
}

TEST_F(FakeClockFixture, AnEndlessScriptLoopIsStillEnded) {
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  int steps = 0;
  while (!step(0.01) && steps < 100000) {
    gameFunction(0.001);
    ++steps;
  }
  EXPECT_GE(steps, 190);
  EXPECT_LE(steps, 210) << "about two seconds of script time";
}

TEST_F(FakeClockFixture, AScriptCalledBackFromAGameFunctionCountsAgain) {
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  EXPECT_FALSE(step(1));
  {
    ScriptBudget::Native native;
    advance(10);
    ScriptBudget::Scope callback;
    EXPECT_FALSE(step(0.5));
    EXPECT_TRUE(step(0.6)) << "the callback's time is the call's script time";
  }
}

TEST_F(FakeClockFixture, GameFunctionsOnlyStillEndAtTheWholeCallsCeiling) {
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  int steps = 0;
  while (!step(0) && steps < 1000) {
    gameFunction(1);
    ++steps;
  }
  EXPECT_EQ(steps, 30) << "a loop of slow game functions ends at the ceiling";
}

TEST_F(FakeClockFixture, GameFunctionsOutsideAScriptCallChangeNothing) {
  gameFunction(100);
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  EXPECT_FALSE(step(1.5));
  EXPECT_TRUE(step(1));
}
