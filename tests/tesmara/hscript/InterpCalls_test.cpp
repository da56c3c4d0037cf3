// A call's own frame: the cells its parameters get and what becomes of them
// when it ends, the locals reflection sees inside it, signals and errors at
// its edges, and a current node that stays valid whatever the call lets go of.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using tesmara::hscript::LocalVar;

struct Case {
  const char* source;
  const char* result;
};

TEST(InterpCalls, EveryShapeOfCallGivesItsResult) {
  const Case cases[] = {
      {"function f() return 1; f()", "Int 1"},
      {"function f(a) return a; [f(1), f('s'), f(null), f(2.5)]", "[1,s,null,2.5]"},
      {"function f(a, b, c) return [c, b, a]; f(1, 2, 3)", "[3,2,1]"},
      {"function f(a, ?b) return [a, b]; [f(1), f(1, 2)]", "[[1,null],[1,2]]"},
      // The newest binding of a name repeated among the parameters is the one
      // read, from the first call on.
      {"function f(a, a) return a; [f(1, 2), f(3, 4)]", "[2,4]"},
      {"function f(a, b, a) return [a, b]; f(1, 2, 3)", "[3,2]"},
      // A parameter may shadow a captured local, and leaves it as it was.
      {"function outer() { var a = 1; var g = function(a) return a; return [g(5), a]; } outer()", "[5,1]"},
      {"function f(a) { a = a + 1; return a; }; [f(1), f(10)]", "[2,11]"},
      {"function f(a) { var b = a * 2; { var c = b + 1; return c; } }; [f(1), f(2)]", "[3,5]"},
      {"function f(n) { if (n > 0) return f(n - 1) + n; return 0; } f(20)", "Int 210"},
      {"function f() { var x = 1; } f()", "null"},
      {"function f() 7; f()", "Int 7"},
      {"function f(a) { for (i in 0...3) if (i == a) return i; return -1; }; [f(1), f(5)]", "[1,-1]"},
      {"var f = function(x) return function(y) return x + y; f(1)(2)", "Int 3"},
      // Cells of values the call made go with it; the values stay with whoever
      // holds them.
      {"function f(a) return a; var o = f({v: 1}); var p = f([o]); p[0].v", "Int 1"},
      {"function f(a) return a.length; [f('abc'), f([1, 2])]", "[3,2]"},
  };
  auto interp = runtime::make<Interp>();
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp.get()), c.result) << c.source;
}

TEST(InterpCalls, SignalsAndErrorsStopAtTheCallsEdge) {
  const Case cases[] = {
      {"function f() break; f()", "error: Invalid break"},
      {"function f() { continue; } f()", "error: Invalid continue"},
      {"function f(a) { if (a) break; return 1; }; [f(false), f(false)]", "[1,1]"},
      {"function f(a) { if (a) break; return 1; } f(false); f(true)", "error: Invalid break"},
      {"function f() break; var n = 0; for (i in 0...3) try { f(); } catch (e : String) n++; n", "Int 3"},
      {"function f() { while (true) { return 4; } } f()", "Int 4"},
      {"function f() { for (i in 0...5) { if (i == 2) break; } return 9; } f()", "Int 9"},
      {"function f(a) throw a; try f('x') catch (e : String) e + '!'", "String x!"},
      {"function f(a) return a.b.c; f({b: null})", "error: Invalid access to field c"},
      {"function f(a, b) return a; f(1)",
       "error: Invalid number of parameters. Got 1, required 2 for function 'f'"},
      // A failed call leaves nothing behind for the next.
      {"function f(a) return a.b.c; try f({b: null}) catch (e : Dynamic) 0; function g(a) return a; g(3)",
       "Int 3"},
  };
  auto interp = runtime::make<Interp>();
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp.get()), c.result) << c.source;
}

TEST(InterpCalls, DeepRecursionEndsInTheStackErrorAndTheNextCallsRunClean) {
  auto interp = runtime::make<Interp>();
  EXPECT_EQ(outcome("function f(n) return f(n + 1) + n; f(0)", interp.get()),
            "error: Stack overflow: the script nests calls too deeply");
  EXPECT_EQ(
      outcome("function f(n, m) { var k = n; return f(k + 1, m); } try f(0, 1) catch (e : Dynamic) 'caught'",
              interp.get()),
      "String caught");
  // The frames and cells the deep calls left are filled afresh.
  EXPECT_EQ(outcome("function f(n) return n == 0 ? 0 : 1 + f(n - 1); [f(300), f(3)]", interp.get()),
            "[300,3]");
}

TEST(InterpCalls, ClosuresShareTheCellsOfParametersAndLocals) {
  const Case cases[] = {
      {"function f(a) return function() return a; var g = f(1); var h = f(2); f(3); [g(), h()]", "[1,2]"},
      {"function f(a) { var set = function(v) a = v; set(a + 10); return a; }; [f(1), f(2)]", "[11,12]"},
      {"function f(a) { var get = function() return a; a = 5; return get(); } f(1)", "Int 5"},
      {"function f(a) { var b = a; return [function() return b, function(v) b = v]; }"
       "var p = f(1); var q = f(2); p[1](7); [p[0](), q[0]()]",
       "[7,2]"},
      {"function f(a) { var b = a; var c = function() return b; b = b + 1; return c; }; [f(1)(), f(5)()]",
       "[2,6]"},
      // A cell a closure still holds is not refilled by the calls after it.
      {"var keep = []; function f(a) { keep.push(function() return a); return a; }"
       "for (i in 0...4) f(i); [keep[0](), keep[3]()]",
       "[0,3]"},
  };
  auto interp = runtime::make<Interp>();
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp.get()), c.result) << c.source;
}

// A host function that hands a script the locals reflection sees at the
// point of the call.
class InterpCallLocals : public ::testing::Test {
 protected:
  void SetUp() override {
    interp = runtime::make<Interp>();
    Interp* in = interp.get();
    interp->setVar("peek",
                   Dynamic(runtime::makeFunction([in](runtime::Args) { return Dynamic(in->get_locals()); })));
  }
  Ref<Interp> interp;
};

TEST_F(InterpCallLocals, ACellReflectionKeptIsNotReusedByTheCallsAfter) {
  EXPECT_EQ(outcome("function f(a) return peek().get('a'); var c = f(5); f(6); f(7); c.r", interp.get()),
            "Int 5");
  EXPECT_EQ(
      outcome("function f(a, b) { var m = peek(); return [m.get('a').r, m.get('b').r]; }; [f(1, 2), f(3, 4)]",
              interp.get()),
      "[[1,2],[3,4]]");
  // A cell written through reflection is the one the name reads.
  EXPECT_EQ(outcome("function f(a) { peek().get('a').r = 9; return a; }; [f(1), f(2)]", interp.get()),
            "[9,9]");
}

TEST_F(InterpCallLocals, ACallSeesItsOwnLocalsAloneWhateverRanBeforeAtItsDepth) {
  const Case cases[] = {
      {"function f(a, b, c) return 0; function g(x) return peek(); f(1, 2, 3); var m = g(4);"
       "[m.exists('x'), m.exists('a'), m.exists('b'), m.exists('c'), m.get('x').r]",
       "[true,false,false,false,4]"},
      {"function f(a) { var q = a; return 0; } function g(x, y) return peek(); f(1); var m = g(2, 3);"
       "[m.exists('q'), m.exists('a'), m.get('x').r, m.get('y').r]",
       "[false,false,2,3]"},
      {"function f() { var q = 1; return 0; } function g() return peek(); f(); g().exists('q')",
       "Bool false"},
      {"function f(a) return 0; function g() { var k = peek(); return k; } f('s'); g().exists('a')",
       "Bool false"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp.get()), c.result) << c.source;
}

TEST_F(InterpCallLocals, AParameterIsNeverConstWhateverCellItGets) {
  // A host replaces the call's locals with a constant cell no one else
  // holds; the later calls' parameters stay assignable.
  Interp* in = interp.get();
  interp->setVar("swap", Dynamic(runtime::makeFunction([in](runtime::Args) {
                   auto map = runtime::make<runtime::StringMap>();
                   map->entries["z"] = Dynamic(runtime::make<LocalVar>(Dynamic(1), true));
                   in->set_locals(Dynamic(map));
                   return Dynamic();
                 })));
  EXPECT_EQ(
      outcome("function f() { swap(); return 0; } function g(a) { a = a + 1; return a; } f(); [g(1), g(2)]",
              interp.get()),
      "[2,3]");
}

// Where an error raised right after a call returned points: at the last
// node that call entered, which the call must keep alive when what it lets
// go of was the last hold on it.
class InterpCallCurrentNode : public ::testing::Test {
 protected:
  // Runs `setup` in a tree that is gone once it ran, then `probe`, which
  // must fail with a field access on null; the text its error points at.
  std::string failingAt(const std::string& setup, const std::string& probe) {
    auto interp = runtime::make<Interp>();
    interp->execute(parse(setup));
    try {
      interp->execute(parse(probe));
    } catch (const runtime::Error& e) {
      auto* err = tesmara::hscript::Error::of(e);
      if (!err) return "not an interpreter error";
      EXPECT_EQ(tesmara::hscript::Printer::errorToString(err, false), "Invalid access to field x") << setup;
      return setup.substr(static_cast<size_t>(err->pmin), static_cast<size_t>(err->pmax - err->pmin + 1));
    }
    return "ran";
  }
};

TEST_F(InterpCallCurrentNode, StaysValidWhenTheCallLetsGoOfWhatHoldsIt) {
  // The function drops the last reference to itself while it runs.
  EXPECT_EQ(failingAt("f = function() { f = null; return nil; }; nil = null;", "f().x"), "nil");
  // The parameter's cell holds the last function whose body holds the node.
  EXPECT_EQ(failingAt("h = function() return nil; nil = null; g = function(k) return k();"
                      "take = function() { var v = h; h = null; return v; };",
                      "g(take()).x"),
            "nil");
  // A local the call declared holds it.
  EXPECT_EQ(failingAt("inner = function() return nil; nil = null;"
                      "g = function() { var h = inner; inner = null; return h(); };",
                      "g().x"),
            "nil");
  // A function made during the call, reached by its own cell alone, whose
  // maker is gone.
  EXPECT_EQ(failingAt("mk = function() { mk = null; var m; m = function() return nil; return m; };"
                      "g = function() return mk()(); nil = null;",
                      "g().x"),
            "nil");
}

}  // namespace
