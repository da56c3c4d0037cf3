// Functions, enumerations, loops and iterators; strings and engine values as
// loops and calls meet them; what a function made by a call keeps alive.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "tesmara/hscript/InterpIterator.h"
#include "tesmara/hscript/ScriptFunction.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Symbol;

// One script and the text its run must give. A plain value carries its type, as in "Int 2" or
// "String ab"; null, arrays and enumeration values stand bare; a failure reads "error: " and the
// message.
struct Case {
  const char* source;
  const char* result;
};

// With an interpreter given, the cases run on it in the order listed, so one case sees what an
// earlier one left behind. A mismatch prints its source and the remaining cases still run.
void expectOutcomes(std::initializer_list<Case> cases, Interp* interp = nullptr) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp), c.result) << c.source;
}

// The test on empty constructors keeps Of from being added a second time if the enumeration is
// already filled. Its two arguments let the tests compare values by content and provoke a wrong
// argument count.
RUNTIME_REGISTER() {
  auto* pair = runtime::Registry::defineEnum("interpfixture.Pair");
  if (pair->constructors().empty()) pair->addConstructor(Symbol("Of"), 2);
}

// Arguments beyond the required count go to the optional parameters from the left, and the others
// become null. With g(?a, ?b, c) and two arguments, one is needed for c, so a takes the 1 that is
// spare, b is null and c is 2. Surplus arguments are dropped. A default value without a question
// mark leaves the parameter required, and the message names the function only when it has a name.
TEST(InterpFunctions, ArgumentsAreCheckedAndPadded) {
  expectOutcomes({
      {"function f(a, ?b) return b; f(1)", "null"},
      {"function f(a, ?b) return b; f(1, 2)", "Int 2"},
      {"function f(a, ?b) return b; f(1, 2, 3)", "Int 2"},
      {"function f(a, ?b) return b; f()",
       "error: Invalid number of parameters. Got 0, required 1 for function 'f'"},
      {"function g(?a, b) return [a, b]; g(5)", "[null,5]"},
      {"function g(?a, ?b, c) return [a, b, c]; g(1, 2)", "[1,null,2]"},
      {"var h = function(a, b) return a; h(1)", "error: Invalid number of parameters. Got 1, required 2"},
      {"function d(a = 4) return a; d()",
       "error: Invalid number of parameters. Got 0, required 1 for function 'd'"},
      {"function n() { var z; } n()", "null"},
      {"function m() 5; m()", "Int 5"},
      // Past the few arguments a call keeps in place: the rest go to the
      // heap in order, whether the count matches or is padded.
      {"function w(a, b, c, d, e, f, g, h) return [a, b, c, d, e, f, g, h]; w(1, 2, 3, 4, 5, 6, 7, 8)",
       "[1,2,3,4,5,6,7,8]"},
      {"function w(a, b, c, d, e, f, g, ?h) return [a, g, h]; w(1, 2, 3, 4, 5, 6, 'x')", "[1,x,null]"},
      {"function w(a, b, c, d, e, f) return a + f; w(1, 2, 3, 4, 5, 6)", "Int 7"},
  });
}

// A function holds the cell of a variable, not a copy of its value: x = 2 after the function is
// made is seen by it, while a second var x makes a new cell and leaves the old one at 2. Each turn
// of a loop has its own i, hence [0,1,2]. A global function may be called before it is declared,
// as b is found when a runs; a later var is not.
TEST(InterpFunctions, FunctionsSeeTheirCapturedCells) {
  expectOutcomes({
      {"function outer() { function fact(n) return n <= 1 ? 1 : n * fact(n - 1); return fact(5); } outer()",
       "Int 120"},
      {"var fs = []; for (i in 0...3) fs.push(function() return i); [fs[0](), fs[1](), fs[2]()]", "[0,1,2]"},
      {"var x = 1; var f = function() return x; x = 2; f()", "Int 2"},
      {"var x = 1; var f = function() return x; x = 2; var x = 3; f()", "Int 2"},
      {"var x = 1; var f = function() x = 7; f(); x", "Int 7"},
      {"function f() return later; var later = 3; f()", "error: Unknown variable: later"},
      {"function a() return b(); function b() return 4; a()", "Int 4"},
      {"function f(n) { var v = n; return function() return v; } var g = f(1); var h = f(2); g() + h()",
       "Int 3"},
      {"function f() { this; } f()", "error: Unknown variable: this"},
  });
}

// A site remembers where it found its name among the locals; the same site
// met again with the locals laid out otherwise (a declaration only one call
// makes comes first), or with the name's local gone, must still find the
// right binding.
TEST(InterpFunctions, ANameSiteFindsItsBindingWhereverTheLocalsLie) {
  // Calling with true declares pad first and moves the following local along by one, so the true,
  // false, true order makes one site meet both layouts. In the loop over w, the turn with i at 1
  // pushes the inner 7 and then, that block being over, the 5 again, which gives [5,7,5,5].
  expectOutcomes({
      {"function make(flag) { if (flag) var pad = 0; var v = flag ? 1 : 2; return function() return v; }"
       "var a = make(true); var b = make(false); var c = make(true); [a(), b(), c(), b(), a()]",
       "[1,2,1,2,1]"},
      {"w = 5; var out = []; for (i in 0...3) { if (i == 1) { var w = 7; out.push(w); } out.push(w); } out",
       "[5,7,5,5]"},
      {"function bump(flag) { if (flag) var pad = 0; var n = 1; n += 2; n++; return n; };"
       "[bump(true), bump(false), bump(true)]",
       "[4,4,4]"},
      {"function sum(flag) { if (flag) var pad = 0; var s = 0; for (k in 0...4) s = s + k; return s; };"
       "[sum(true), sum(false), sum(true)]",
       "[6,6,6]"},
      {"function caught(flag) { if (flag) var pad = 0; try throw flag ? 8 : 9 catch (e:Dynamic) return e; };"
       "[caught(true), caught(false), caught(true)]",
       "[8,9,8]"},
      {"function shadow(flag) { var x = 1; if (flag) { var x = 2; return x; } return x; };"
       "[shadow(true), shadow(false), shadow(true)]",
       "[2,1,2]"},
  });
}

TEST(InterpFunctions, NamedFunctionsInsideFunctionsAreLocal) {
  // Kept in a variable of the test so that its table of globals can be read once the script has
  // ended.
  auto interp = runtime::make<Interp>();
  EXPECT_EQ(outcome("function outer() { function inner() return 1; return inner(); } outer()", interp.get()),
            "Int 1");
  // inner was declared while outer ran, so it must leave no global behind, whereas outer, declared
  // at the top level, must be one. Code outside the script finds functions through this table.
  EXPECT_FALSE(interp->variables->exists(Dynamic("inner")));
  EXPECT_TRUE(interp->variables->exists(Dynamic("outer")));
}

TEST(InterpFunctions, ScriptFunctionsAreCallableFromOutside) {
  auto interp = runtime::make<Interp>();
  // base is a local of the script and outlives the run only because add captured its cell.
  run("var base = 10; function add(a, ?b) return base + a + (b == null ? 0 : b);", interp.get());
  Dynamic add = interp->variables->get(Dynamic("add"));
  // Stops the test here if the global is no function, since the lines below call through the
  // pointer.
  ASSERT_TRUE(add.asFunction());
  Dynamic args[] = {Dynamic(1), Dynamic(2)};
  // 10 from the captured base, plus 1, plus 2.
  EXPECT_EQ(add.asFunction()->call(args), Dynamic(13));
  // The view covers only the first element, so b is padded with null and counts as 0: 10 + 1 + 0.
  EXPECT_EQ(add.asFunction()->call(runtime::Args(args, 1)), Dynamic(11));
  // Optional parameters are included in the count.
  EXPECT_EQ(add.asFunction()->argCount(), 2);
  // A function called after its interpreter went refuses clearly.
  interp = nullptr;
  // add still owns the function object, so there is something to call; what is gone is the
  // interpreter its body needs.
  EXPECT_THROW(add.asFunction()->call(args), runtime::Error);
}

// The cases share one interpreter because they rely on the enumeration the first run declared. Two
// Mix values with the same arguments are different objects to == and alike only to compare, while
// Red is one and the same value at each mention. A constructor without parameters has null for
// args, but Opt() has [null], and a fourth argument to Mix is dropped.
TEST(InterpFunctions, EnumerationsDeclareGlobalConstructors) {
  auto interp = runtime::make<Interp>();
  // The declaration takes effect when the body of f runs, hence the call. Color must then be
  // visible outside f, unlike a function declared in the same place.
  run("function f() { enum Color { Red; Mix(a, b, c); Opt(?a); } } f();", interp.get());
  expectOutcomes(
      {
          {"Color.Red", "Color.Red"},
          {"Color.Red.index", "Int 0"},
          {"Color.Red.args", "null"},
          {"Color.Mix(1)", "error: Invalid number of parameters. Got 1, required 3 for enum 'Color'"},
          {"var v = Color.Mix(1, 2, 3); [v.index, v.args, v.name, v.enumName]", "[1,[1,2,3],Mix,Color]"},
          {"Color.Opt().args", "[null]"},
          {"Color.Mix(1, 2, 3, 4).args", "[1,2,3]"},
          {"Color.Mix(1, 2, 3) == Color.Mix(1, 2, 3)", "Bool false"},
          {"Color.Mix(1, 2, 3).compare(Color.Mix(1, 2, 3))", "Bool true"},
          {"Color.Red == Color.Red", "Bool true"},
      },
      interp.get());
}

// A continue in a do loop still goes to the condition: n reaches 5 and c counts only the turns
// with n at 3, 4 and 5. Walking an array reads its length anew each turn, so the one that grows to
// 4 elements gives 4 turns. A range whose end is not above its start gives none. The last case can
// end only if the condition, met after continue, reads the body's x of 1; the outer 10 is back
// after the loop.
TEST(InterpFunctions, LoopsRunBreakAndContinue) {
  expectOutcomes({
      {"var n = 0; while (true) { n++; if (n == 3) break; } n", "Int 3"},
      {"var n = 0; do { n++; } while (false); n", "Int 1"},
      {"var n = 0; var c = 0; do { n++; if (n < 3) continue; c++; } while (n < 5); [n, c]", "[5,3]"},
      {"var s = 0; for (i in 0...5) { if (i == 1) continue; if (i == 4) break; s += i; } s", "Int 5"},
      {"var n = 0; for (i in 0...0) n++; for (i in 3...1) n++; n", "Int 0"},
      {"var s = \"\"; for (x in [\"a\", \"b\"]) s += x; s", "String ab"},
      {"var a = [1]; var n = 0; for (x in a) { if (a.length < 4) a.push(x); n++; } n", "Int 4"},
      {"function f() { for (i in 0...10) if (i == 2) return i; return -1; } f()", "Int 2"},
      {"var r = []; for (i in 0...2) for (j in 0...2) { if (j == 1) break; r.push([i, j]); } r",
       "[[0,0],[1,0]]"},
      {"var x = 10; while (x > 5) { var x = 1; continue; } x", "Int 10"},
  });
}

// A Float bound passes when it is whole, so 2.0 is taken and 2.5 refused; with 0.5 and null
// together the null is reported. A range value is its own iterator and is used up by walking:
// after one next() the loop adds 1 and 2, and a second loop over a finished range makes no turn.
// An object with hasNext and next functions will do as an iterator.
TEST(InterpFunctions, RangesAndIteratorsRefuseWhatTheyCannotWalk) {
  expectOutcomes({
      {"for (i in 0...2.5) {}", "error: Float should be Int"},
      {"for (i in 0...\"a\") {}", "error: String should be Int"},
      {"for (i in null...3) {}", "error: null should be Int"},
      {"for (i in 0...null) {}", "error: null should be Int"},
      {"for (i in (0.5)...null) {}", "error: null should be Int"},
      {"for (i in true...3) {}", "error: null should be Int"},
      {"for (i in [1]...3) {}", "error: Array should be Int"},
      {"var n = 0; for (i in 0...2.0) n++; n", "Int 2"},
      {"for (x in 5) {}", "error: Invalid iterator: 5"},
      {"for (x in null) {}", "error: Invalid iterator: null"},
      {"for (x in {a: 1}) {}", "error: Invalid iterator: { a : 1 }"},
      {"var s = 0; for (x in {hasNext: function() return s < 3, next: function() return s++}) {} s", "Int 3"},
      {"var it = 0...3; it.next(); var n = 0; for (i in it) n += i; n", "Int 3"},
      {"var it = 0...2; for (i in it) {} var n = 0; for (i in it) n++; n", "Int 0"},
  });
}

// Ranges are made again in place once nothing but the interpreter holds
// them: one still in use, or being made, is never the one handed out.
TEST(InterpFunctions, EachRangeKeepsItsOwnBoundsWhateverRunsWhileItIsMade) {
  // The cases must share this interpreter, because reuse of ranges can only show among loops run
  // by the same one. In the second case n() runs a whole loop of its own while the outer range is
  // still waiting for its end, which comes out as 4. The case with null leaves a range half made,
  // and the next loop must still add 2, 3 and 4 to get 9.
  auto interp = runtime::make<Interp>();
  expectOutcomes(
      {
          {"var out = []; for (i in 0...3) for (j in 0...i) out.push(j); out", "[0,0,1]"},
          {"function n() { var c = 0; for (k in 0...4) c++; return c; } var out = []; for (i in 1...n()) out.push(i); out",
           "[1,2,3]"},
          {"var r = 0...3; for (i in 0...5) {} var out = []; for (x in r) out.push(x); out", "[0,1,2]"},
          {"var kept = null; for (i in 0...2) kept = 5...7; var out = []; for (x in kept) out.push(x); "
           "for (i in 0...9) {} out.push(kept.hasNext()); out",
           "[5,6,false]"},
          {"for (i in 0...null) {}", "error: null should be Int"},
          {"var n = 0; for (i in 2...5) n += i; n", "Int 9"},
      },
      interp.get());
}

// A break or continue belongs to loops of its own function; in f it becomes an error instead of
// ending the caller's loop. That error can be caught as a String, so in the last case the loop
// makes all 3 turns.
TEST(InterpFunctions, SignalsDoNotCrossFunctionEdges) {
  expectOutcomes({
      {"function f() break; var n = 0; for (i in 0...3) { n++; f(); } n", "error: Invalid break"},
      {"function f() continue; f()", "error: Invalid continue"},
      {"var n = 0; function f() break; for (i in 0...3) { n++; try f() catch (e : String) {} } n", "Int 3"},
  });
}

// A return met while the returned expression is being worked out wins: the block with return 7
// gives 7 and never reaches 8, and the loop inside a block leaves f with 1 before the 9. A break
// in that place is still refused, and errors and throws pass through to the caller.
TEST(InterpFunctions, ABodyThatIsOneReturnEndsAsAReturnStatementDoes) {
  expectOutcomes({
      {"function f(x) return x * 2; f(3)", "Int 6"},
      {"function f() return; f()", "null"},
      {"function f(a) return a ? 1 : 2; [f(true), f(false)]", "[1,2]"},
      {"function f() return (function() return 4)(); f()", "Int 4"},
      {"function f() return { return 7; 8; }; f()", "Int 7"},
      {"function f() return { for (i in 0...3) if (i == 1) return i; 9; }; f()", "Int 1"},
      {"function f() return throw 'no'; try f() catch (e : String) e", "String no"},
      {"function f() return missing; f()", "error: Unknown variable: missing"},
      {"function f() return { break; }; f()", "error: Invalid break"},
      {"function f(n) return n < 2 ? n : f(n - 1) + f(n - 2); f(10)", "Int 55"},
  });
}

// The arguments are worked out first, so when g puts another function in f, the new one is called,
// and when g sets f to null the call fails. A local f inside g is a different variable and changes
// nothing for the caller. A name that holds null and a name that does not exist give different
// errors.
TEST(InterpFunctions, ANamedCalleeIsReadAfterItsArguments) {
  expectOutcomes({
      {"function f() return 1; function g() { f = function() return 2; return 0; } f(g())", "Int 2"},
      {"var f = function(a) return a + 1; function g() { f = null; return 0; } f(g())",
       "error: Null Function Pointer"},
      {"function g() { var f = 3; return f; } var f = function(a) return a; f(g())", "Int 3"},
      {"var h; h()", "error: Null Function Pointer"},
      {"nothing(1)", "error: Unknown variable: nothing"},
      {"var m = [1, 2]; m(0)", "error: Cannot call [1,2]"},
      {"var f = function(a) return a; function k(x) { var f = function(a) return a * 10; return f(x); } k(2)",
       "Int 20"},
  });
}

// The cases run in order on one map, so the removal of key 1 must stay behind those that walk both
// entries. String lengths and positions count UTF-16 units: é is one and the emoji two, so the
// length is 3 and unit 1 is the high surrogate 55357. substring(3, 1) swaps its bounds and gives
// "el". Runtime enumeration values with equal arguments are equal to ==, unlike those a script
// declares.
TEST(InterpFunctions, MapsStringsAndEngineValues) {
  auto interp = runtime::make<Interp>();
  auto m = runtime::make<runtime::IntMap>();
  m->entries[1] = Dynamic("a");
  m->entries[2] = Dynamic("b");
  interp->setVar("m", Dynamic(m));
  const runtime::EnumInfo* follow = runtime::Registry::findEnum("flixel.FlxCameraFollowStyle");
  // The last line of the test reads through this pointer, so a missing enumeration has to stop the
  // test here.
  ASSERT_NE(follow, nullptr);
  interp->setVar("S", Dynamic(follow));
  interp->setVar("P", Dynamic(runtime::Registry::findEnum("interpfixture.Pair")));
  expectOutcomes(
      {
          {"var out = []; for (v in m) out.push(v); out.sort(function(a, b) return a < b ? -1 : 1); out",
           "[a,b]"},
          {"var n = 0; for (k in m.keys()) n += k; n", "Int 3"},
          {"m.exists(2) && !m.exists(3)", "Bool true"},
          {"m.remove(1); m.get(1)", "null"},
          {"\"abc\".length", "Int 3"},
          {"\"é😀\".length", "Int 3"},
          {"\"é😀\".charCodeAt(1)", "Int 55357"},
          {"\"é😀\".charCodeAt(5)", "null"},
          {"\"abc\".charAt(1) + \"abc\".charAt(9)", "String b"},
          {"\"a,b,,c\".split(\",\")", "[a,b,,c]"},
          {"\"abc\".split(\"\")", "[a,b,c]"},
          {"\"hello\".indexOf(\"l\") + \"hello\".lastIndexOf(\"l\") * 10", "Int 32"},
          {"\"hello\".indexOf(\"l\", 3) + \"hello\".lastIndexOf(\"l\", 2) * 10", "Int 23"},
          {"\"hello\".substr(1, 3) + \"hello\".substr(-2) + \"hello\".substring(3, 1)",
           "String elllo"
           "el"},
          {"\"AbC\".toLowerCase() + \"AbC\".toUpperCase()", "String abcABC"},
          {"\"abc\".nope", "null"},
          {"S.PLATFORMER == S.PLATFORMER", "Bool true"},
          {"P.Of(1, 2) == P.Of(1, 2)", "Bool true"},
          {"P.Of(1)", "error: Invalid enum arg count for interpfixture.Pair.Of: expected 2, got 1"},
          {"S.NOPE", "null"},
      },
      interp.get());
  // A field read on the enumeration must give the value its own table holds under that
  // constructor's index.
  EXPECT_EQ(run("S.LOCKON", interp.get()), Dynamic(follow->value(follow->indexOf("LOCKON"))));
}

TEST(InterpFunctions, MakeIteratorFallsBackToTheValueItself) {
  auto interp = runtime::make<Interp>();
  auto it = runtime::makeArray({Dynamic(1)})->iterator();
  // An iterator passed in comes back as the same object, not wrapped in another.
  EXPECT_EQ(interp->makeIterator(Dynamic(it)), Dynamic(it));
  Dynamic range = run("0...2", interp.get());
  ASSERT_NE(range.as<tesmara::hscript::InterpIterator>(), nullptr);
  // max is the end as written in the range; the walk stops before it, so 0...2 yields 0 and 1.
  EXPECT_EQ(range.as<tesmara::hscript::InterpIterator>()->max, 2);
  // An iterator method that fails is ignored; the value is then tried as it is.
  EXPECT_EQ(
      outcome("var o = {iterator: function() throw \"no\", hasNext: function() return false, next: null};"
              "for (x in o) {} 1",
              interp.get()),
      "error: Invalid iterator: { iterator : #function, hasNext : #function, next : null }");
}

// Both functions sit in a cell that they also capture, so function and cell hold each other and do
// not go by themselves when the call returns. The count of live functions shows whether the
// interpreter undoes that.
TEST(InterpFunctions, AFunctionOnlyItsOwnCellsReachIsReleasedWhenTheCallEnds) {
  const char* cases[] = {
      "function g() { function fact(n) return n <= 1 ? 1 : n * fact(n - 1); return fact(3); }",
      "function g() { var f; f = function() return f; return 1; }",
  };
  for (const char* source : cases) {
    auto interp = runtime::make<Interp>();
    run(source, interp.get());
    Dynamic g = interp->variables->get(Dynamic("g"));
    // One call before the count is taken, so that anything a first call leaves for good is already
    // part of the baseline.
    g.asFunction()->call();
    int64_t after = tesmara::hscript::ScriptFunction::live();
    // Even one function left behind per call would raise the count by 10000, so equality shows
    // that nothing piles up.
    for (int i = 0; i < 10000; ++i) g.asFunction()->call();
    EXPECT_EQ(tesmara::hscript::ScriptFunction::live(), after) << source;
  }
  // One the game keeps stays callable.
  auto interp = runtime::make<Interp>();
  run("function g() { var f; f = function() return f; return f; }", interp.get());
  // The returned function refers to itself through its cell, just like those released above, but
  // here the caller holds it, so the end of the call must leave the cell intact.
  Dynamic kept = interp->variables->get(Dynamic("g")).asFunction()->call();
  ASSERT_TRUE(kept.asFunction());
  // Calling it reads f from that cell, so getting the same function back shows that the cell still
  // has its value.
  EXPECT_EQ(kept.asFunction()->call(), kept);
  // Dropping the interpreter cuts what is left loose.
  int64_t before = tesmara::hscript::ScriptFunction::live();
  // Each function captures the other's variable, a ring that outlives the run and accounts for the
  // two extra live functions checked next.
  run("var a; var b; a = function() return b; b = function() return a;", interp.get());
  EXPECT_EQ(tesmara::hscript::ScriptFunction::live(), before + 2);
  interp = nullptr;
  // The two of the ring and g must be gone, which is one fewer than before the ring was made. kept
  // may still be counted, as the test holds it.
  EXPECT_LE(tesmara::hscript::ScriptFunction::live(), before - 1);
}

TEST(InterpFunctions, CyclesOfValuesTheGameDoesNotHoldAreEmptiedWhenTheInterpreterGoes) {
  auto interp = runtime::make<Interp>();
  // Weak references, so that watching an object does not keep it alive and spoil the test.
  std::vector<runtime::WeakRef<runtime::Object>> watched;
  // The function writes to watched by reference and may therefore be called only while this test's
  // locals exist.
  interp->setVar("watch", Dynamic(runtime::makeFunction([&](runtime::Args a) {
    watched.emplace_back(a[0].asObject());
    return Dynamic();
  })));
  // Seven objects are watched: an array, an object and a map that hold themselves, an object and
  // an array that hold each other, an array reached through an enumeration value, and one that
  // holds itself beside a function returning itself. held is assigned without var, which makes it
  // a global the test can fetch by name.
  run("var a = []; a.push(a); watch(a);"
      "var o = {}; o.me = o; watch(o);"
      "var m = new StringMap(); m.set(\"m\", m); watch(m);"
      "var x = {}; var y = [x]; x.y = y; watch(x); watch(y);"
      "enum E { Box(v); } var e = []; e.push(E.Box(e)); watch(e);"
      "var f; f = function() return f; var g = [f]; g.push(g); watch(g);"
      "held = [1]; held.push(held);",
      interp.get());
  // Taken before the interpreter goes, which makes this the one cycle with an owner outside it.
  Dynamic held = interp->variables->get(Dynamic("held"));
  ASSERT_EQ(watched.size(), 7u);
  // All must be alive here, or finding them gone later would prove nothing.
  for (auto& w : watched) EXPECT_TRUE(w);
  interp = nullptr;
  for (size_t i = 0; i < watched.size(); ++i) EXPECT_FALSE(watched[i]) << i;
  // What the game still holds keeps what it holds.
  ASSERT_NE(held.asArray(), nullptr);
  // The 1 and the array itself: its contents were left alone because the test holds it.
  EXPECT_EQ(held.asArray()->get_length(), 2);
  // The array is its own element, and emptying it cuts that last reference so that it can go
  // together with held.
  held.asArray()->items.clear();
}

}  // namespace
