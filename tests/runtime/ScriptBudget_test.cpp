/*
 * Checks the time limits put on script calls: the limit of one call, the bounds shared by a load
 * or a frame, and a requested stop. A Scope stands for a running script call, Native for a game
 * function inside it, and Loading and Frame for the stretch around several calls. The first tests
 * set limits of 0 or 3600 seconds, so the real clock's pace does not matter; the later ones move a
 * fake clock by hand. Limit, stop flag, clock and trace function outlive a test, so the fixtures
 * put them back.
 */
#include "runtime/ScriptBudget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Trace.h"

namespace {

using runtime::ScriptBudget;

struct BudgetFixture : ::testing::Test {
  double saved = ScriptBudget::limitSeconds;
  void TearDown() override {
    ScriptBudget::limitSeconds = saved;
    ScriptBudget::clearStop();
  }
};

// Ends at the first yes. The tests grant several checks because a stop need not show at the very
// next one.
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
    // Nothing is spent before the first check, even with a limit of 0; once a check finds the
    // limit passed, the answer holds until the Scope ends.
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
    // Opened while the limit is 0, this Scope would be exceeded at once if it had a deadline of
    // its own.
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
    // A Scope opened inside the stopped call gives the script no fresh start; only a call begun
    // after `running` has ended runs freely.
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
  // Nanoseconds, so 1'000'000'000 is one second. Static, because `read` is handed over as a plain
  // function without a fixture.
  static inline int64_t now = 0;
  static int64_t read() { return now; }
  std::vector<std::string> traces;
  runtime::Trace::Function savedTrace = runtime::Trace::function();
  void SetUp() override {
    now = 1'000'000'000;
    ScriptBudget::setClock(&read);
    ScriptBudget::limitSeconds = 2;
    ScriptBudget::forgetFrames();
    // The function captures this fixture, so TearDown must put the saved one back before the
    // fixture is destroyed.
    runtime::Trace::setFunction(
        [this](const runtime::Dynamic& value, const runtime::PosInfos*) { traces.push_back(value.toString()); });
  }
  void TearDown() override {
    runtime::Trace::setFunction(savedTrace);
    ScriptBudget::forgetFrames();
    ScriptBudget::setClock(nullptr);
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
  // Seconds a call of one script spins before its budget ends it, in steps
  // of 10 ms (the first check starts its clock); `game` of each step is
  // spent in a game function.
  static double spin(ScriptBudget::Account* account, double game = 0) {
    ScriptBudget::Scope call(account);
    const int64_t from = now;
    if (step(0)) return 0;
    for (int i = 0; i < 100000; ++i) {
      gameFunction(game);
      if (step(0.01 - game)) break;
    }
    return double(now - from) / 1e9;
  }
  // Makes no check after the advance, so the call takes its full time whatever the limits are.
  static void work(ScriptBudget::Account& account, double seconds) {
    ScriptBudget::Scope call(&account);
    step(0);
    advance(seconds);
  }
  size_t tracedContaining(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : traces) count += line.find(text) != std::string::npos;
    return count;
  }
};

TEST_F(FakeClockFixture, InAHookTheGamesFunctionsCountAsTheScriptsTime) {
  {
    ScriptBudget::Scope call;
    EXPECT_FALSE(step(0)) << "the clock starts";
    gameFunction(1.5);
    EXPECT_FALSE(step(0.2));
    gameFunction(0.5);
    EXPECT_TRUE(step(0)) << "two seconds in all";
  }
  EXPECT_NEAR(spin(nullptr, 0.009), 2.0, 0.02) << "a loop of game functions ends as a loop of the script's own";
}

TEST_F(FakeClockFixture, WhileLoadingOnlyTheScriptsOwnTimeCountsUpToTheWholeLoadCallsBound) {
  // Script time is 0.5 + 0.5 + 0.1 = 1.1 s until the last step makes it 2.1. With the 7 s of game
  // functions the call reaches 9.1 s, still below its bound of 10.
  const ScriptBudget::Loading loading(true);
  {
    ScriptBudget::Scope call;
    EXPECT_FALSE(step(0)) << "the clock starts";
    EXPECT_FALSE(step(0.5));
    gameFunction(5);
    EXPECT_FALSE(step(0.5)) << "one second of script time, five in a game function";
    gameFunction(2);
    EXPECT_FALSE(step(0.1));
    EXPECT_TRUE(step(1)) << "past two seconds of the script's own";
  }
  EXPECT_NEAR(spin(nullptr), 2.0, 0.02) << "an endless loop of the script's own";
  // 1000 steps hold only 1 s of script time, so it is the 10 s bound that ends the loop, not the
  // limit of 2 s.
  EXPECT_NEAR(spin(nullptr, 0.009), 10.0, 0.02) << "a loop of game functions ends at the load call's bound";
}

TEST_F(FakeClockFixture, AScriptCalledBackFromAGameFunctionCountsAgain) {
  const ScriptBudget::Loading loading(true);
  ScriptBudget::Scope call;
  EXPECT_FALSE(step(0)) << "the clock starts";
  EXPECT_FALSE(step(1));
  {
    ScriptBudget::Native native;
    advance(5);
    // The Scope inside the Native counts again, for the same call: 1 + 0.5 s passes, and 0.6 more
    // makes 2.1.
    ScriptBudget::Scope callback;
    EXPECT_FALSE(step(0.5));
    EXPECT_TRUE(step(0.6)) << "the callback's time is the call's script time";
  }
}

TEST_F(FakeClockFixture, TheCallsOfOneLoadShareItsTotalAndANewLoadStartsAfresh) {
  {
    const ScriptBudget::Loading loading(true);
    // Three calls of 10 s use up a total of 30 s; from then on a call ends at its first step of 10
    // ms.
    const double expected[] = {10, 10, 10, 0.01, 0.01};
    for (double seconds : expected) EXPECT_NEAR(spin(nullptr, 0.009), seconds, 0.02);
    // A script starting inside the load draws on the same total.
    const ScriptBudget::Loading starting;
    EXPECT_NEAR(spin(nullptr, 0.009), 0.01, 0.02);
  }
  EXPECT_NEAR(spin(nullptr, 0.009), 2.0, 0.02) << "a hook after the load";
  const ScriptBudget::Loading next(true);
  EXPECT_NEAR(spin(nullptr, 0.009), 10.0, 0.02);
}

TEST_F(FakeClockFixture, OutsideAFrameAHookHasItsOwnLimitAlone) {
  ScriptBudget::Account a, b, c;
  for (ScriptBudget::Account* account : {&a, &b, &c}) {
    EXPECT_NEAR(spin(account), 2.0, 0.02);
    EXPECT_TRUE(account->closed()) << "a script out of time is closed";
  }
  EXPECT_EQ(tracedContaining("closed:"), 0u) << "no frame judged them";
}

TEST_F(FakeClockFixture, TheHooksOfOneFrameShareItsBoundAndTheSlowestAreClosed) {
  ScriptBudget::Account endless[50];
  ScriptBudget::Account honest;
  honest.name = "honest.lua";
  for (int i = 0; i < 50; ++i) endless[i].name = "loop" + std::to_string(i) + ".lua";
  const int64_t frameBegins = now;
  {
    const ScriptBudget::Frame frame;
    work(honest, 0.001);
    EXPECT_NEAR(spin(&endless[0]), 1.0, 0.02) << "the frame's bound";
    // The first loop took the frame's 1 s; 49 slices of 10 ms add 0.49 s, which gives the 1.5 s
    // below.
    for (int i = 1; i < 50; ++i) EXPECT_NEAR(spin(&endless[i]), 0.01, 0.02) << "a slice each";
    work(honest, 0.001);
  }
  EXPECT_LT(double(now - frameBegins) / 1e9, 1.6) << "fifty endless loops cost the frame 1.5 s";
  for (const auto& account : endless) EXPECT_TRUE(account.closed()) << account.name;
  EXPECT_FALSE(honest.closed());

  // Scripts that each stay within their calls' limits, together past the
  // frame's: the one that took most goes, named.
  ScriptBudget::Account slow, slower, fast;
  slow.name = "slow.hx";
  slower.name = "slower.hx";
  fast.name = "fast.hx";
  {
    // The calls take 0.01 + 0.3 + 0.8 = 1.11 s against a bound of 1 s. None of them checks after
    // its time has passed, so the result is read once the Frame has ended.
    const ScriptBudget::Frame frame;
    work(fast, 0.01);
    work(slow, 0.3);
    work(slower, 0.8);
  }
  EXPECT_TRUE(slower.closed());
  EXPECT_FALSE(slow.closed());
  EXPECT_FALSE(fast.closed());
  EXPECT_EQ(tracedContaining("Script \"slower.hx\" closed: the scripts took 1.11 s of one frame"), 1u);
}

TEST_F(FakeClockFixture, OverTheSongAScriptThatHoldsTheGameAtACrawlIsClosed) {
  ScriptBudget::Account crawling, modchart;
  crawling.name = "busy-wait.hx";
  modchart.name = "modchart.hx";
  int frames = 0;
  while (!crawling.closed() && frames < 10000) {
    const ScriptBudget::Frame frame;
    work(modchart, 0.002);
    work(crawling, 0.04);
    // Time outside a Scope is the game's own. Half of a frame is 26 ms, and 3 s / 0.016 s gives
    // 187.5 frames.
    advance(0.01);
    ++frames;
  }
  // 42 ms of every 52: 16 ms above the half, a reserve of 3 s.
  EXPECT_NEAR(frames, 188, 3);
  EXPECT_EQ(tracedContaining("Script \"busy-wait.hx\" closed: the scripts took more than 50% of the game's time"),
            1u);
  for (int i = 0; i < 10000; ++i) {
    const ScriptBudget::Frame frame;
    work(modchart, 0.002);
    advance(0.014);
  }
  EXPECT_FALSE(modchart.closed()) << "an eighth of the game's time, for ever";
}

TEST_F(FakeClockFixture, TimeIsChargedToTheInnermostScriptAndAnAccountMayGoWhileItRuns) {
  ScriptBudget::Account outer, inner;
  outer.name = "outer.lua";
  inner.name = "inner.hx";
  {
    const ScriptBudget::Frame frame;
    ScriptBudget::Scope call(&outer);
    step(0.1);
    {
      ScriptBudget::Native native;
      ScriptBudget::Scope callback(&inner);
      // The frame takes 0.1 + 1.05 + 0.01 = 1.16 s. Were the callback's time charged to its
      // caller, `outer` would be the slowest and be closed.
      step(1.05);
    }
    step(0.01);
  }
  EXPECT_TRUE(inner.closed());
  EXPECT_FALSE(outer.closed());
  {
    const ScriptBudget::Frame frame;
    ScriptBudget::Scope call(&outer);
    step(0);
    {
      auto going = std::make_unique<ScriptBudget::Account>();
      ScriptBudget::Scope callback(going.get());
      step(0.01);
      // The account goes while its Scope is still open, so neither the next step nor the Scope's
      // end may use the pointer given above.
      going.reset();
      step(0.01);
    }
    step(0.01);
  }
  EXPECT_FALSE(outer.closed());
}
