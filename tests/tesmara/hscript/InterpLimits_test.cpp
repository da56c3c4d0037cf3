// What keeps a script from taking the process down: the native-stack guard
// on deep recursion (also through engine calls), the step budget a harness
// sets, and sorting with comparisons that misbehave.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;

const char* const kOverflow = "Stack overflow: the script nests calls too deeply";

TEST(InterpLimits, EndlessRecursionEndsInAnErrorATryMayCatch) {
  auto interp = runtime::make<Interp>();
  const char* endless[] = {
      "function f(n) return f(n + 1); f(0);",
      "function cmp(a, b) { [3, 1, 2].sort(cmp); return a - b; } var a = [2, 1]; a.sort(cmp);",
      "var o = {}; o.f = function() return o.f(); o.f();",
  };
  for (const char* source : endless) {
    try {
      run(source, interp.get());
      ADD_FAILURE() << source << " ran";
    } catch (const runtime::Error& e) {
      auto* err = tesmara::hscript::Error::of(e);
      ASSERT_NE(err, nullptr) << e.what();
      EXPECT_EQ(tesmara::hscript::Printer::errorToString(err, false), kOverflow) << source;
    }
    // The next run starts clean.
    EXPECT_EQ(outcome("1 + 1", interp.get()), "Int 2");
  }
  EXPECT_EQ(outcome("function f(n) return f(n + 1); try f(0) catch (e : Dynamic) \"caught\"", interp.get()),
            "String caught");
}

TEST(InterpLimits, ModestRecursionWorks) {
  EXPECT_EQ(outcome("function d(n) return n == 0 ? 0 : 1 + d(n - 1); d(200)"), "Int 200");
  EXPECT_EQ(outcome("function cmp(a, b) return a - b; function s(n) { if (n > 0) [n, 1].sort(function(a, b) {"
                    "s(n - 1); return a - b; }); return n; } s(50)"),
            "Int 50");
}

TEST(InterpLimits, TheStepBudgetEndsAnyScriptAndNoTryCatchesIt) {
  // Texts count by their length, so a doubling text ends long before it
  // fills the memory.
  const char* endless[] = {"while (true) {}",
                           "try { while (true) {} } catch (e : Dynamic) {}",
                           "function f() { try f() catch (e : Dynamic) f(); } f();",
                           "do {} while (true);",
                           "var s = \"ab\"; while (true) s += s;",
                           "var s = \"ab\"; while (true) s = s + s;"};
  for (const char* source : endless) {
    auto interp = runtime::make<Interp>();
    interp->setStepBudget(10000);
    EXPECT_THROW(run(source, interp.get()), Interp::OutOfSteps) << source;
  }
}

TEST(InterpLimits, SortingSurvivesComparisonsThatMisbehave) {
  for (auto [source, result] : std::initializer_list<std::pair<const char*, const char*>>{
           {"var a = [3, 1, 2]; try a.sort(function(x, y) throw \"no\") catch (e : Dynamic) {} a", "[3,1,2]"},
           {"var a = [3, 1, 2]; a.sort(function(x, y) { a.push(0); a.shift(); return x - y; }); a",
            "[1,2,3]"},
           {"var a = [\"b\", \"a\", \"c\"]; a.sort(function(x, y) return x < y ? -1 : 1); a", "[a,b,c]"},
           {"var a = [2, 1]; a.sort(function(x, y) return \"x\"); a", "[2,1]"},
           {"[1].sort(null)", "null"},
           {"[2, 1].sort(null)", "error: Cannot call null"},
       })
    EXPECT_EQ(outcome(source), result) << source;
  // Any answer of the comparison keeps the sort in bounds and the items.
  auto interp = runtime::make<Interp>();
  Dynamic sorted =
      run("var seed = 7; var a = []; for (i in 0...500) a.push(i);"
          "a.sort(function(x, y) { seed = (seed * 1103 + 12345) % 65536; return seed % 3 - 1; });"
          "var seen = []; for (v in a) seen[v] = true; var all = a.length == 500; for (i in 0...500) all = "
          "all && seen[i]; all",
          interp.get());
  EXPECT_EQ(sorted, Dynamic(true));
}

TEST(InterpLimits, TextOfAValueContainingItselfEnds) {
  EXPECT_EQ(outcome("var a = []; a.push(a); a.push(1); \"\" + a"), "String [[...],1]");
  EXPECT_EQ(outcome("var o = {}; o.self = o; \"\" + o"), "String { self : {...} }");
  EXPECT_EQ(outcome("var a = []; var o = {a: a}; a.push(o); \"\" + a"), "String [{ a : [...] }]");
  EXPECT_EQ(outcome("var m = [\"k\" => 1]; m.set(\"k\", m); \"\" + m"), "String {k => {...}}");
  EXPECT_EQ(outcome("var a = [1]; [a, a]"), "[[1],[1]]");
  EXPECT_EQ(outcome("var a = []; for (i in 0...2000) a = [a]; var s = \"\" + a; s.length < 4000"),
            "Bool true");
  // Shared items double the text with every level; it stops growing at a
  // bound instead of taking forever.
  EXPECT_EQ(outcome("var a = [1]; for (i in 0...40) a = [a, a]; var s = \"\" + a; s.length < 100000000"),
            "Bool true");
  EXPECT_EQ(outcome("enum E { B(a, b); } var e = E.B(1, 2); for (i in 0...40) e = E.B(e, e);"
                    "var s = \"\" + e; s.length < 100000000"),
            "Bool true");
}

}  // namespace
