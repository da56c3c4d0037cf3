// A script cannot hold the game: a call from the game that runs past its
// time budget ends with an error no script `try` takes, and texts and arrays
// a script builds past their caps fail at once.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/Printer.h"

namespace {

using namespace hscript_test;
using runtime::ScriptBudget;

const char* const kTooLong = "Script call took too long";

// The limit is a static shared by every interpreter in the process. It is read into the member
// while the fixture is built, before `SetUp` lowers it to 20 milliseconds, and put back after each
// test.
struct BudgetTest : ::testing::Test {
  double savedLimit = ScriptBudget::limitSeconds;
  void SetUp() override { ScriptBudget::limitSeconds = 0.02; }
  void TearDown() override { ScriptBudget::limitSeconds = savedLimit; }
};

TEST_F(BudgetTest, EndlessScriptsEndWithTheBudgetAndTheInterpreterGoesOn) {
  // Loops, iterators, recursion and a callback run by `sort`, some of them inside a `try` that
  // would swallow an ordinary error. Not all are truly endless: `f(60)` calls itself twice per
  // level, about 2 to the power of 61 calls, yet never nests deeper than 61, so time runs out and
  // not the stack.
  const char* endless[] = {
      "while (true) {}",
      "do {} while (true);",
      "for (i in 0...2147483647) {}",
      "var it = {hasNext: function() return true, next: function() return 1}; for (x in it) {}",
      "function f() { try f() catch (e : Dynamic) f(); } f();",
      "function f(n) return n == 0 ? 0 : f(n - 1) + f(n - 1); f(60);",
      "try { while (true) {} } catch (e : Dynamic) {}",
      "while (true) try { while (true) {} } catch (e : Dynamic) {}",
      "while (true) try throw 1 catch (e : Dynamic) {}",
      "[3, 1, 2].sort(function(x, y) { while (true) {} return 0; });",
      "var it = {hasNext: function() return true, next: function() return 1}; [for (x in it) x];",
  };
  for (const char* source : endless) {
    auto interp = runtime::make<Interp>();
    EXPECT_EQ(failure(source, interp.get()), kTooLong) << source;
    // The next call has a budget of its own.
    EXPECT_EQ(outcome("var n = 0; for (i in 0...100) n++; n", interp.get()), "Int 100") << source;
  }
}

TEST_F(BudgetTest, NoCatchOfTheScriptRunsOnceTheBudgetIsUsedUp) {
  auto interp = runtime::make<Interp>();
  // `caught` is assigned without `var`, which makes it a global that can still be read from the
  // interpreter after the script has failed.
  EXPECT_EQ(failure("caught = 0; try { while (true) {} } catch (e : Dynamic) { caught = 1; }", interp.get()),
            kTooLong);
  EXPECT_EQ(interp->variables->entries["caught"], Dynamic(0));
}

TEST_F(BudgetTest, TheErrorIsAtTheLoopThatRanOutOfTime) {
  auto interp = runtime::make<Interp>();
  try {
    run("var x = 1;\nx++;\nwhile (x > 0) {\n  x = 2;\n}", interp.get());
    // Reached only if the script came to an end, which would otherwise pass unnoticed.
    ADD_FAILURE() << "ran";
  } catch (const runtime::Error& e) {
    auto* err = tesmara::hscript::Error::of(e);
    ASSERT_NE(err, nullptr);
    // Time may run out at the loop's condition or in its body, so the exact line varies from run
    // to run. What is certain is that it is not one of the two lines before the loop.
    EXPECT_GE(err->line, 3);
  }
}

TEST_F(BudgetTest, AStopAskedForEndsTheRunningScriptAtOnce) {
  // An hour, so that the budget cannot be what ends the loop; `TearDown` restores the old limit.
  ScriptBudget::limitSeconds = 3600;
  auto interp = runtime::make<Interp>();
  interp->variables->entries["stop"] = Dynamic(runtime::makeFunction([](runtime::Args) {
    ScriptBudget::requestStop();
    return Dynamic();
  }));
  EXPECT_EQ(failure("stop(); while (true) {}", interp.get()), "Script stopped: the program is closing");
  // The request is static and not tied to this interpreter, so it is withdrawn before other tests
  // run their scripts.
  ScriptBudget::clearStop();
}

// Lowers the static caps to 1000 bytes and 100 items, small enough to reach in a few steps, and
// restores them after each test.
struct CapTest : ::testing::Test {
  size_t savedText = Interp::maxTextLength;
  int64_t savedArray = Interp::maxArrayLength;
  void SetUp() override {
    Interp::maxTextLength = 1000;
    Interp::maxArrayLength = 100;
  }
  void TearDown() override {
    Interp::maxTextLength = savedText;
    Interp::maxArrayLength = savedArray;
  }
};

TEST_F(CapTest, TextsAndArraysPastTheirCapsFailAtOnce) {
  const std::string longArray = "error: An array of 101 items is past the limit of 100 a script may build";
  // A start for other sources: a text of 100 bytes, which may itself be split into exactly as many
  // items as the cap allows.
  const std::string hundredXs = "var b = ''; for (i in 0...100) b += 'x'; ";
  struct Case {
    std::string source, result;
  };
  // The sizes in the messages are those the failing step would have reached. Doubling from 2 bytes
  // passes 512 and fails at 1024; adding 3 at a time passes 999 and fails at 1002; the array
  // doubles from 64 to 128. `rpad` adds whole pieces: 1 + 2 * 749 is 1499, still short of 1500, so
  // one more piece makes 1501. Replacing 100 letters by 12 each gives 1200, and joining 11 texts
  // of 100 gives 1100.
  const Case cases[] = {
      {"var a = []; while (true) a.push(1);", longArray},
      {"var a = []; while (true) a.unshift(1);", longArray},
      {"var a = []; while (true) a.insert(0, 1);", longArray},
      {"var a = [for (i in 0...1000) i];", longArray},
      {"[].resize(101)", longArray},
      {"var a = [1]; while (true) a = a.concat(a);",
       "error: An array of 128 items is past the limit of 100 a script may build"},
      {"var a = []; a[100] = 1", "error: Array index 100 is too far past the end"},
      {"var b = ''; for (i in 0...200) b += 'x'; b.split('')",
       "error: An array of 200 items is past the limit of 100 a script may build"},
      {"var s = 'ab'; while (true) s += s;", "error: A text of 1024 bytes is past the limit of 1000 a script may build"},
      {"var s = 'ab'; while (true) s = s + s;",
       "error: A text of 1024 bytes is past the limit of 1000 a script may build"},
      {"var s = ''; while (true) s += 'abc';",
       "error: A text of 1002 bytes is past the limit of 1000 a script may build"},
      {"var o = {s: 'ab'}; while (true) o.s += o.s;",
       "error: A text of 1024 bytes is past the limit of 1000 a script may build"},
      {"var a = ['ab']; while (true) a[0] += a[0];",
       "error: A text of 1024 bytes is past the limit of 1000 a script may build"},
      {"StringTools.lpad('', 'x', 2000)", "error: A text of 2000 bytes is past the limit of 1000 a script may build"},
      {"using StringTools; 'a'.rpad('xy', 1500)",
       "error: A text of 1501 bytes is past the limit of 1000 a script may build"},
      {hundredXs + "StringTools.replace(b, 'x', 'yyyyyyyyyyyy')",
       "error: A text of 1200 bytes is past the limit of 1000 a script may build"},
      {hundredXs + "[for (i in 0...11) b].join('')",
       "error: A text of 1100 bytes is past the limit of 1000 a script may build"},
      // Up to the caps everything works, and the error is one a script may
      // catch.
      {"var a = []; for (i in 0...100) a.push(i); a[99] = 0; a.length", "Int 100"},
      {"var a = []; a[99] = 1; a.length", "Int 100"},
      {hundredXs + "StringTools.lpad(b, 'x', 1000).length == 1000 && b.split('').length == 100", "Bool true"},
      {hundredXs + "[for (i in 0...10) b].join('').length", "Int 1000"},
      {"try { var a = []; while (true) a.push(1); } catch (e : Dynamic) 'caught'", "String caught"},
  };
  for (const Case& c : cases) {
    auto interp = runtime::make<Interp>();
    // Scripts see the class only under a name set in their interpreter, and each case gets a new
    // one.
    interp->setVar("StringTools", Dynamic(runtime::Registry::findClass("StringTools")));
    // `outcome` puts a result and an error into the same kind of text, so rows that succeed and
    // rows that fail share one table.
    EXPECT_EQ(outcome(c.source, interp.get()), c.result) << c.source;
  }
}

}  // namespace
