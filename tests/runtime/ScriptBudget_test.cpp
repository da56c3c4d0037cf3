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
