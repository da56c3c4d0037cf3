// Evaluation of every node kind: scopes, names, fields and calls, literals,
// switch, control flow, try, new, and the positions errors carry.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "runtime/Trace.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/TreeBuilder.h"

namespace {

using namespace hscript_test;
using runtime::Symbol;

// A small class scripts can create and look into, a hidden one, and an
// enumeration to key maps with.
class Probe : public runtime::Object {
  RUNTIME_OBJECT(Probe)
 public:
  int32_t value = 0;
  Dynamic other;
  // Takes the argument of `new` in a script as well as that of runtime::make, so `new
  // interpfixture.Probe(4)` has a value of 4.
  void construct(int32_t v = 0) { value = v; }
  int32_t twice() const { return value * 2; }
};

// Registered with a field and a method just as Probe is, so that a null read from a script comes
// from the hiding and not from a member that was never registered.
class Secret : public runtime::Object {
  RUNTIME_OBJECT(Secret)
 public:
  // Tests keep a native handle and look for this 7 after scripts have tried to write the field.
  int32_t value = 7;
  int32_t reveal() const { return value; }
};

// A second class with a field of the same name as Probe's, stored elsewhere.
class Pair : public runtime::Object {
  RUNTIME_OBJECT(Pair)
 public:
  // Stands before `value` so that Pair keeps `value` at another place and as another type than
  // Probe does. Reading it by what was learnt from a Probe would give bytes of this double or of
  // the string, not "pair".
  double first = 1.5;
  std::string value = "pair";
};

// A class whose static method a field site keeps; one test hides it.
class SiteStatics : public runtime::Object {
  RUNTIME_OBJECT(SiteStatics)
 public:
  // Doubles, where the script function it takes turns with triples, so the result tells which of
  // the two was called: 4 or 6 for an argument of 2.
  static int32_t twice(int32_t x) { return x * 2; }
};

// Registers the fixtures under the dotted names that scripts use in `new` and that the tests pass
// to findClass.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Pair>("interpfixture.Pair").field("first", &Pair::first).field("value", &Pair::value);
  runtime::ClassBuilder<SiteStatics>("interpfixture.SiteStatics").staticMethod("twice", &SiteStatics::twice);
  runtime::ClassBuilder<Probe>("interpfixture.Probe")
      .constructor<int32_t>({Dynamic(0)})
      .field("value", &Probe::value)
      .field("other", &Probe::other)
      .method("twice", &Probe::twice);
  // Hiding takes the finished class record, so the builder chain ends in info() after the members
  // have been added.
  runtime::ScriptView::hide(runtime::ClassBuilder<Secret>("interpfixture.Secret")
                                .constructor<>()
                                .field("value", &Secret::value)
                                .method("reveal", &Secret::reveal)
                                .info());
  // One constructor without parameters, at index 0, is enough to get a value that can serve as a
  // map key.
  runtime::Registry::defineEnum("interpfixture.Kind")->addConstructor(Symbol("A"), 0);
}

// A script and the text outcome() must give for it: kind and value for numbers, Bools and Strings,
// the bare text for arrays and null, or "error: " and the message.
struct Case {
  const char* source;
  const char* result;
};

// Rows given an interpreter share it in the order written, so globals and changed objects carry
// over from one row to the next.
void expectOutcomes(std::initializer_list<Case> cases, Interp* interp = nullptr) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source, interp), c.result) << c.source;
}

// A block hides an outer name only if it declares it: `var x = 2; x = 5` inside the braces leaves
// the outer 1, while a bare `x = 2` changes it. Loop and catch variables follow the same rule, so
// an outer `i` of 9 is back after the loop. A block whose last statement is a declaration gives
// null.
TEST(Interp, ScopesHideAndRestoreDeclarations) {
  expectOutcomes({
      {"var x = 1; { var x = 2; } x", "Int 1"},
      {"{ var y = 3; } y", "error: Unknown variable: y"},
      {"var x = 1; { var x = 2; x = 5; } x", "Int 1"},
      {"var x = 1; { x = 2; } x", "Int 2"},
      {"var a = 1; var b = a + 1; b", "Int 2"},
      {"var v; v", "null"},
      {"for (i in [1, 2]) {} i", "error: Unknown variable: i"},
      {"var i = 9; for (i in [1, 2]) {} i", "Int 9"},
      {"var e = 1; try throw 2 catch (e : Dynamic) {} e", "Int 1"},
      {"{ var q = 1; }", "null"},
      {"{ 1; 2; }", "Int 2"},
  });
}

// The initial value is evaluated before the new local exists. Were the local declared first, the
// `x` on the right would find it, still null, and not the global 5.
TEST(Interp, ADeclarationSeesTheOuterBindingInItsInitialValue) {
  auto interp = runtime::make<Interp>();
  interp->setVar("x", Dynamic(5));
  EXPECT_EQ(outcome("var x = x; x", interp.get()), "Int 5");
  // The global stays; the local was the script body's.
  EXPECT_EQ(interp->variables->get(Dynamic("x")), Dynamic(5));
}

TEST(Interp, NamesResolveLocalsThenGlobalsThenImports) {
  auto interp = runtime::make<Interp>();
  interp->setVar("g", Dynamic(1));
  // The same name as the global above with another value, so the answer shows which map is asked
  // first: 1 means the globals win.
  interp->imports->set(Dynamic("g"), Dynamic(2));
  interp->imports->set(Dynamic("i"), Dynamic(3));
  // A global holding null is still a known name. Reading it must give null, not the unknown
  // variable error, so a lookup has to tell "absent" from "null".
  interp->setVar("n", Dynamic());
  expectOutcomes({{"g", "Int 1"},
                  {"i", "Int 3"},
                  {"var g = 4; g", "Int 4"},
                  {"n", "null"},
                  {"nope", "error: Unknown variable: nope"}},
                 interp.get());
  // The literals are ordinary globals.
  expectOutcomes({{"true = 0; if (true) 1 else 2", "Int 2"}});
}

// One name read again and again while the globals change under it: it
// always answers with what the maps hold at that moment.
TEST(Interp, ANameReadsTheGlobalsAsTheyAreNow) {
  auto interp = runtime::make<Interp>();
  // Parsed once and executed each time, so the very same nodes read `g` after every change;
  // parsing anew would hide anything a node keeps between runs. One read is in the script body,
  // the other inside a function.
  const Ref<tesmara::hscript::Expr> program = parse("function f() return g; [g, f()]");
  auto read = [&] { return describe(interp->execute(program)); };
  interp->imports->set(Dynamic("g"), Dynamic(2));
  interp->setVar("g", Dynamic(1));
  EXPECT_EQ(read(), "[1,1]");
  // Erases straight from the map and not through the interpreter, which therefore gets no call
  // that could tell it of the change. The next read must still fall through to the import.
  interp->variables->entries.erase("g");  // the import shows through
  EXPECT_EQ(read(), "[2,2]");
  interp->setVar("g", Dynamic("back"));
  EXPECT_EQ(read(), "[back,back]");
  // Enough other names that the map rehashes.
  for (int i = 0; i < 1000; ++i) interp->setVar("name" + std::to_string(i), Dynamic(i));
  EXPECT_EQ(read(), "[back,back]");
  interp->setVar("g", Dynamic(7));
  EXPECT_EQ(read(), "[7,7]");
  // A new map of globals altogether.
  auto fresh = runtime::make<runtime::StringMap>();
  fresh->entries["g"] = Dynamic(9);
  // A named function at the top level is itself a global, so `f` is carried over into the new map.
  fresh->entries["f"] = interp->variables->entries["f"];
  interp->variables = fresh;
  EXPECT_EQ(read(), "[9,9]");
  // With both maps empty, `g` has to fail; an answer could only come from something remembered.
  interp->variables->entries.clear();
  interp->imports->entries.clear();
  EXPECT_EQ(failure("g", interp.get()), "Unknown variable: g");
}

// Globals whose names differ in one byte, at every place of every length
// the name comparison treats apart: each name reads its own value, as a
// name and as a callee, even with the names in as few buckets of the map as it keeps.
TEST(Interp, GlobalsWhoseNamesDifferInOneByteReadTheirOwnValues) {
  auto interp = runtime::make<Interp>();
  auto& globals = interp->variables->entries;
  // A huge load factor lets hundreds of names in without the map growing, and rehash(0) shrinks it
  // first. Names then share long bucket chains, so a lookup has to tell them apart by comparing
  // their bytes.
  globals.max_load_factor(1e9f);
  globals.rehash(0);
  std::vector<std::string> names;
  // For length 3 this makes aaa, then baa, aba and aab, then aac to aak. The extra letters start
  // at c because a and b at the end are already there, so no name comes twice; the 19 lengths give
  // 380 names.
  for (size_t length = 1; length <= 19; ++length) {
    const std::string base(length, 'a');
    names.push_back(base);
    for (size_t at = 0; at < length; ++at) {
      std::string other = base;
      other[at] = 'b';
      names.push_back(other);
    }
    // More that differ in the last byte alone, so some share a bucket.
    for (char last = 'c'; last <= 'k'; ++last) names.push_back(base.substr(0, length - 1) + last);
  }
  for (size_t i = 0; i < names.size(); ++i) interp->setVar(names[i], Dynamic(static_cast<int32_t>(i)));
  // Guards the setup: with more buckets the names would spread out and the lookups below would
  // prove little.
  ASSERT_LE(globals.bucket_count(), 2u);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(describe(run(names[i], interp.get())), describe(Dynamic(static_cast<int32_t>(i)))) << names[i];
  // The same names as functions, each giving its own name back.
  std::string source;
  // Each function takes the place of the number stored under the same name, so the calls below
  // also check that the earlier value no longer answers.
  for (const std::string& name : names) source += "function " + name + "() return \"" + name + "\"; ";
  run(source, interp.get());
  for (const std::string& name : names) EXPECT_EQ(outcome(name + "()", interp.get()), "String " + name);
  // Shares its first eight letters with names that exist and differs in the ninth, with a letter
  // no name uses. A comparison that stopped short would answer with a neighbour's value.
  EXPECT_EQ(failure("aaaaaaaaz", interp.get()), "Unknown variable: aaaaaaaaz");
}

// One field site in a loop meets objects of different kinds in turn: what
// it keeps of the last one must never answer for the next.
TEST(Interp, AFieldSiteReadsAndWritesWhateverObjectComesNext) {
  auto interp = runtime::make<Interp>();
  auto secret = runtime::make<Secret>();
  // The order matters: a class instance, a script object, a hidden instance, another instance of
  // the first class, then a class that stores the same field elsewhere. Each step makes what the
  // site learnt from the object before it wrong or of no use.
  interp->setVar("items", Dynamic(runtime::makeArray({Dynamic(runtime::make<Probe>(3)),
                                                      Dynamic(runtime::makeAnon({{Symbol("value"), Dynamic(4)}})),
                                                      Dynamic(secret), Dynamic(runtime::make<Probe>(5)),
                                                      Dynamic(runtime::make<Pair>())})));
  interp->setVar("statics", Dynamic(runtime::Registry::findClass("interpfixture.SiteStatics")));
  // Lets a script hide the class between two passes of one loop, so the call site has already used
  // the method when it becomes hidden.
  interp->setVar("hide", Dynamic(runtime::makeFunction([](runtime::Args) {
    runtime::ScriptView::hide(runtime::Registry::findClass("interpfixture.SiteStatics"));
    return Dynamic();
  })));
  // The rows share their objects. The third writes 9 to all of them, which the hidden one ignores,
  // so rows expecting the first values must stand above it. The last row hides SiteStatics, which
  // nothing here undoes, so it has to come last: its first pass gives 4, its second raises an
  // error that the script catches.
  expectOutcomes(
      {
          {"var out = []; for (o in items) out.push(o.value); out", "[3,4,null,5,pair]"},
          {"var out = []; for (i in 0...2) for (o in items) out.push(o.value); out", "[3,4,null,5,pair,3,4,null,5,pair]"},
          {"for (o in items) o.value = 9; var out = []; for (o in items) out.push(o.value); out", "[9,9,null,9,9]"},
          {"var out = []; for (c in [statics, {twice: function(x) return x * 3}, statics]) out.push(c.twice(2)); out",
           "[4,6,4]"},
          {"statics.twice == statics.twice", "Bool true"},
          // A script object's field lies elsewhere in each object, or not
          // yet at all.
          {"var out = []; for (o in [{a: 1, value: 2}, {value: 3}, {b: 0, c: 0, value: 4}, {w: 5}, {value: 6, a: 1}]) "
           "out.push(o.value); out",
           "[2,3,4,null,6]"},
          {"var o = {a: 1}; var out = []; for (i in 0...3) { out.push(o.value); o.value = i; } out", "[null,0,1]"},
          {"var out = []; for (i in 0...2) { if (i == 1) hide(); out.push(try statics.twice(2) catch (e:Dynamic) 'hidden'); } "
           "out",
           "[4,hidden]"},
      },
      interp.get());
  EXPECT_EQ(secret->value, 7) << "a hidden class is neither read nor written";
}

// `?.` covers just its own access: in `a?.b.c` the first step gives null and the plain `.c` then
// fails on it. Calling a missing member or a null variable is a null function pointer, while
// calling a value such as 5 names that value.
TEST(Interp, FieldAccessAndCallsOnNull) {
  auto interp = runtime::make<Interp>();
  interp->setVar("o", Dynamic(runtime::makeAnon({{Symbol("f"), Dynamic(1)}})));
  // Defined and null, not left out; otherwise the rows on `a` would fail with an unknown variable
  // before reaching the field.
  interp->setVar("a", Dynamic());
  expectOutcomes(
      {
          {"null.f", "error: Invalid access to field f"},
          {"null?.f", "null"},
          {"null?.f()", "null"},
          {"a?.b.c", "error: Invalid access to field c"},
          {"o.missing()", "error: Null Function Pointer"},
          {"o.f", "Int 1"},
          {"o?.f", "Int 1"},
          {"a.f()", "error: Invalid access to field f"},
          {"var k = null; k()", "error: Null Function Pointer"},
          {"var k = 5; k()", "error: Cannot call 5"},
      },
      interp.get());
}

// A method read without calling it keeps its object: `m` still works on the Probe of 21 and gives
// 42, though the call names no receiver.
TEST(Interp, MethodCallsBindTheirReceiver) {
  auto interp = runtime::make<Interp>();
  interp->setVar("p", Dynamic(runtime::make<Probe>(21)));
  expectOutcomes({{"p.twice()", "Int 42"}, {"var m = p.twice; m()", "Int 42"}, {"[3, 1, 2].length", "Int 3"}},
                 interp.get());
}

// The first entry decides between a map and an array, so a plain item after a pair is an error. A
// key given twice keeps its later value.
TEST(Interp, ArrayAndMapLiterals) {
  expectOutcomes({
      {"[]", "[]"},
      {"[1, 2 + 1]", "[1,3]"},
      {"[1 => \"a\", 2 => \"b\"].get(2)", "String b"},
      {"[\"a\" => 1, 2 => 3]", "error: Inconsistent key types"},
      {"[1 => 2, 3]", "error: => expected"},
      {"var m = [\"a\" => 1, \"a\" => 2]; m.get(\"a\")", "Int 2"},
  });
  auto interp = runtime::make<Interp>();
  auto probe = runtime::make<Probe>();
  interp->setVar("o", Dynamic(probe));
  interp->setVar("k", Dynamic(runtime::Registry::findEnum("interpfixture.Kind")->value(0)));
  // Pairs a literal with the map class its keys must lead to. Text with an Int key is refused
  // above, but text with an object key is accepted and makes an ObjectMap.
  struct Kind {
    const char* source;
    const runtime::ClassInfo* cls;
  };
  for (const Kind& k : std::initializer_list<Kind>{
           {"[1 => \"a\"]", runtime::Registry::findClass("IntMap")},
           {"[\"a\" => 1]", runtime::Registry::findClass("StringMap")},
           {"[k => 1]", runtime::Registry::findClass("EnumValueMap")},
           {"[o => 1]", runtime::Registry::findClass("ObjectMap")},
           {"[\"a\" => 1, o => 2]", runtime::Registry::findClass("ObjectMap")},
       }) {
    Dynamic map = run(k.source, interp.get());
    // Stops the test at a result that is no object, since the next line goes through the pointer.
    ASSERT_NE(map.asObject(), nullptr) << k.source;
    EXPECT_EQ(map.asObject()->getClass(), k.cls) << k.source;
  }
  // Strings in an object map are keyed by their text.
  EXPECT_EQ(outcome("var m = [\"a\" => 1, o => 2]; m.get(\"a\") + m.get(o)", interp.get()), "Int 3");
}

// `v` records its calls, so [1,2] shows that v(3) was not evaluated once v(2) had matched. A guard
// that fails moves on to the next case: with n at 3, `n > 5` is false and the second `case 3`
// gives 2. Matching uses script equality, which is why true meets `case 1`; without a match or a
// default the result is null.
TEST(Interp, SwitchTakesTheFirstMatchingCaseAndEvaluatesNothingAfter) {
  auto interp = runtime::make<Interp>();
  expectOutcomes(
      {
          {"var seen = []; function v(x) { seen.push(x); return x; }"
           "var r = switch (2) { case v(1), v(2), v(3): \"x\"; default: \"y\"; }; r + seen",
           "String x[1,2]"},
          {"switch (5) { case 1: 1; default: 2; }", "Int 2"},
          {"switch (5) { case 1: 1; }", "null"},
          {"switch (\"a\") { case \"b\": 1; case \"a\": 2; }", "Int 2"},
          {"var n = 3; switch (n) { case 3 if (n > 5): 1; case 3: 2; }", "Int 2"},
          {"switch (true) { case 1: \"one\"; }", "String one"},
          {"switch (1) { case _: 1; }", "Int 1"},
      },
      interp.get());
}

// A return at the top level ends the script with its value, even from inside a loop, whereas break
// and continue with no loop around them are errors.
TEST(Interp, ReturnAndBreakAtTheTopLevel) {
  expectOutcomes({
      {"return 3;", "Int 3"},
      {"return;", "null"},
      {"1; return 2; 3;", "Int 2"},
      {"break;", "error: Invalid break"},
      {"continue;", "error: Invalid continue"},
      {"while (true) { if (true) return 4; }", "Int 4"},
  });
}

// The type written in the catch is not checked: a text lands in `e : Int` as it is. Break,
// continue and return travel through a try without being caught; had `continue` been caught, `n`
// would be set to 99 instead of staying 0. The sort rows throw from a script callback through the
// native sort and out to the script's own catch.
TEST(Interp, TryCatchesEveryThrownValueUnchangedAndLetsSignalsPass) {
  expectOutcomes({
      {"try throw \"s\" catch (e : Int) e", "String s"},
      {"try throw 5 catch (e : String) e + 1", "Int 6"},
      {"var caught = 0; for (i in 0...5) { try { if (i == 2) break; } catch (e : Dynamic) caught++; } caught",
       "Int 0"},
      {"var n = 0; for (i in 0...3) { try { continue; } catch (e : Dynamic) n = 99; n++; } n", "Int 0"},
      {"function f() { try { return 1; } catch (e : Dynamic) return 2; return 3; } f()", "Int 1"},
      {"try { try throw 1 catch (e : Dynamic) throw e + 1; } catch (e : Dynamic) e", "Int 2"},
      {"try [].foo() catch (e : Dynamic) e", "String Null Function Pointer"},
      {"try 7 catch (e : Dynamic) 8", "Int 7"},
      // A callback that throws out of a method of an array literal.
      {"try { [2, 1].sort(function(x, y) { throw 'inner'; }); } catch (e:Dynamic) { 'caught ' + e; }",
       "String caught inner"},
      {"try [2, 1].sort(function(x, y) throw 'inner') catch (e:Dynamic) 'caught ' + e", "String caught inner"},
      {"try { [2, 1].sort((x, y) -> { throw 'inner'; }); } catch (e:Dynamic) { 'caught ' + e; }",
       "String caught inner"},
      {"function g() { try { [2, 1].sort(function(x, y) { throw 'inner'; }); } catch (e:Dynamic) { return 'caught ' + "
       "e; } return 'none'; } g()",
       "String caught inner"},
      {"try {\n  [for (i in 0...2) i].sort(function(x, y) {\n    throw 'inner';\n  });\n} catch (e:Dynamic) {\n  'caught "
       "' + e;\n}",
       "String caught inner"},
  });
  // The error itself reaches the catch variable.
  Dynamic caught = run("try nope catch (e : Dynamic) e");
  // An unknown name reaches the script as an error object, unlike the null call in the table,
  // whose catch variable holds a plain text.
  auto* err = caught.as<tesmara::hscript::Error>();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(tesmara::hscript::Printer::errorToString(err, false), "Unknown variable: nope");
}

// The name after `new` may be a global, an import or a registered dotted name. A global that holds
// no class gives null, while a name found nowhere is an error, and a hidden class named by its
// path fails in the same way as an unregistered one.
TEST(Interp, NewCreatesRegisteredClassesOnly) {
  auto interp = runtime::make<Interp>();
  interp->setVar("x", Dynamic(5));
  interp->setVar("Alias", Dynamic(runtime::Registry::findClass("interpfixture.Probe")));
  interp->imports->set(Dynamic("Imported"), Dynamic(runtime::Registry::findClass("interpfixture.Probe")));
  expectOutcomes(
      {
          {"new interpfixture.Probe(4).value", "Int 4"},
          {"new Alias(6).twice()", "Int 12"},
          {"new Imported(2).value", "Int 2"},
          {"new x()", "null"},
          {"new Nope()", "error: Unknown variable: Nope"},
          {"new interpfixture.Secret()", "error: Unknown variable: interpfixture.Secret"},
      },
      interp.get());
}

// Reads give null, writes are dropped and methods seem to be missing. In `s.value += 1` the read
// gives null, which `+` joins as text to "null1", and the write goes nowhere. Holding the hidden
// class itself does not help: `new S()` gives null.
TEST(Interp, HiddenInstancesAreOpaque) {
  auto interp = runtime::make<Interp>();
  auto secret = runtime::make<Secret>();
  interp->setVar("s", Dynamic(secret));
  interp->setVar("S", Dynamic(runtime::Registry::findClass("interpfixture.Secret")));
  expectOutcomes(
      {
          {"s.value", "null"},
          {"s.value = 3; s.value", "null"},
          {"s.reveal()", "error: Null Function Pointer"},
          {"s.value += 1", "String null1"},
          {"new S()", "null"},
      },
      interp.get());
  EXPECT_EQ(secret->value, 7);
}

TEST(Interp, ObjectLiteralsWriteTheirFieldsInOrder) {
  expectOutcomes({
      {"var o = {a: 1, b: \"x\"}; o.a + o.b", "String 1x"},
      {"var o = {a: 1}; o.b = 2; o.a + o.b", "Int 3"},
      {"var o = {a: {b: 3}}; o.a.b", "Int 3"},
  });
}

// Reading, writing, compound assignment and increment on null share one error. Writing past the
// end fills the gap with nulls, so index 3 on an empty array gives four items, but an index of
// 20000000 is refused rather than filled. A negative write is ignored, and a read past the end
// gives null.
TEST(Interp, IndexingNullFailsCleanly) {
  expectOutcomes({
      {"var a = null; a[0]", "error: Cannot index null"},
      {"var a = null; a[0] = 1", "error: Cannot index null"},
      {"var a = null; a[0] += 1", "error: Cannot index null"},
      {"var a = null; a[0]++", "error: Cannot index null"},
      {"var a = []; a[3] = 1; a", "[null,null,null,1]"},
      {"var a = []; a[20000000] = 1", "error: Array index 20000000 is too far past the end"},
      {"var a = [1]; a[-1] = 5; a", "[1]"},
      {"var a = [1]; a[5]", "null"},
      {"5[0]", "null"},
  });
}

// Evaluating `a.b.c()` enters the call, then its fields, then `a`, and the failure comes on the
// way back out. The position is therefore that of the innermost name, not of the field the message
// names.
TEST(Interp, ErrorsArePositionedAtTheLastNodeEntered) {
  struct Case {
    std::string source, message, at;
    int32_t line;
  };
  const Case cases[] = {
      {"1;\n  a.b.c()", "Invalid access to field c", "a", 2},
      // Inside a called function, at an assignment's target, and after calls
      // that returned.
      {"function f(o) return o.x.y;\nf({x: null});", "Invalid access to field y", "o", 1},
      {"var n = null;\nn.b = 1;", "Invalid access to field b", "n", 2},
      {"function f(n) return n;\nf(1) + f(2);\nnull.x", "Invalid access to field x", "null", 3},
  };
  for (const Case& c : cases) {
    auto interp = runtime::make<Interp>();
    // `a.b` exists and is null, so the failure comes at `.c` and not at an unknown variable.
    interp->setVar("a", Dynamic(runtime::makeAnon({{Symbol("b"), Dynamic()}})));
    try {
      interp->execute(parse(c.source));
      ADD_FAILURE() << c.source << " ran";
    } catch (const runtime::Error& e) {
      auto* err = tesmara::hscript::Error::of(e);
      ASSERT_NE(err, nullptr) << c.source;
      EXPECT_EQ(tesmara::hscript::Printer::errorToString(err, false), c.message) << c.source;
      // pmax is the last character of the node and not one past it, hence the + 1. In the first
      // case `a` stands at offset 5, so both ends are 5 and one character is cut out.
      EXPECT_EQ(c.source.substr(static_cast<size_t>(err->pmin), static_cast<size_t>(err->pmax - err->pmin + 1)),
                c.at)
          << c.source;
      EXPECT_EQ(err->line, c.line) << c.source;
      EXPECT_EQ(err->origin, Dynamic("main")) << c.source;
    }
  }
}

TEST(Interp, PositionRecordsAndTheDefaultTrace) {
  auto interp = runtime::make<Interp>();
  Dynamic before = interp->posInfos();
  EXPECT_EQ(runtime::Reflect::field(before, Symbol("fileName")), Dynamic("hscript"));
  EXPECT_EQ(runtime::Reflect::field(before, Symbol("lineNumber")), Dynamic(0));

  std::vector<std::string> lines;
  // The trace function is shared by the process and the replacement holds `lines` by reference, so
  // the previous one is saved here and put back before the test ends.
  auto previous = runtime::Trace::function();
  runtime::Trace::setFunction([&](const Dynamic& v, const runtime::PosInfos* pos) {
    lines.push_back(runtime::Trace::formatOutput(v, pos));
  });
  run("\ntrace(\"a\", 1, 2);\ntrace();", interp.get());
  runtime::Trace::setFunction(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"main:2: a, 1, 2", "main:3: null"}));
}

TEST(Interp, ExecuteStartsCleanAndKeepsGlobals) {
  auto interp = runtime::make<Interp>();
  EXPECT_EQ(failure("g = 1; function f() { var x = 1; nope; } f();", interp.get()), "Unknown variable: nope");
  // A script that fails inside a function leaves its scope depth standing; the next execute has to
  // clear it, or the new script would start as if it were still inside `f`.
  EXPECT_GT(interp->depth, 0);
  // The global `g` survives the failed run, so g + 1 is 2. Afterwards the depth is 0 again and the
  // list of declarations is empty, although the script declared `x`.
  EXPECT_EQ(outcome("var x; g + 1", interp.get()), "Int 2");
  EXPECT_EQ(interp->depth, 0);
  EXPECT_TRUE(interp->declared.empty());
}

// Uses the interpreter as code would that knows only its registered name: created, run and read
// through reflection alone.
TEST(Interp, ReflectionReachesFieldsAndOperations) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tesmara.hscript.Interp");
  ASSERT_NE(cls, nullptr);
  Dynamic interp(cls->create());
  Dynamic program(parse("var a = 2; a * 3"));
  EXPECT_EQ(runtime::Reflect::call(interp, Symbol("execute"), std::vector<Dynamic>{program}), Dynamic(6));
  // This is the interpreter's own map and not a copy: `q`, set through it, is found by resolve.
  Dynamic vars = runtime::Reflect::getProperty(interp, Symbol("variables"));
  runtime::Reflect::call(vars, Symbol("set"), std::vector<Dynamic>{Dynamic("q"), Dynamic(8)});
  EXPECT_EQ(runtime::Reflect::call(interp, Symbol("resolve"), std::vector<Dynamic>{Dynamic("q")}),
            Dynamic(8));
  // Evaluating a node directly skips the handling execute gives to a stray break, which turns it
  // into "Invalid break". The bare signal escapes instead, as an error whose value prints as
  // SBreak.
  Dynamic breakNode(parse("break"));
  try {
    runtime::Reflect::call(interp, Symbol("expr"), std::vector<Dynamic>{breakNode});
    FAIL() << "no signal";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "SBreak");
  }
  EXPECT_NE(runtime::Registry::findEnum("tesmara.hscript._Interp.Stop"), nullptr);
}

// The containers can be set by name, so a wrong value has to be refused at that moment. A refused
// one must leave the old container in place, which is why the interpreter can still run a script
// at the end.
TEST(Interp, ContainersSetByNameToAWrongValueFailClearly) {
  auto interp = runtime::make<Interp>();
  for (const char* name : {"variables", "locals", "binops", "declared", "imports", "usings"}) {
    EXPECT_THROW(runtime::Reflect::setProperty(Dynamic(interp), Symbol(name), Dynamic(3)), runtime::Error)
        << name;
    EXPECT_THROW(runtime::Reflect::setProperty(Dynamic(interp), Symbol(name), Dynamic()), runtime::Error)
        << name;
  }
  // The right container with the wrong contents is refused too: an Int is no entry for `locals`,
  // nor for `declared` below.
  auto badLocals = runtime::make<runtime::StringMap>();
  badLocals->entries["x"] = Dynamic(1);
  EXPECT_THROW(runtime::Reflect::setProperty(Dynamic(interp), Symbol("locals"), Dynamic(badLocals)),
               runtime::Error);
  EXPECT_THROW(runtime::Reflect::setProperty(Dynamic(interp), Symbol("declared"),
                                             Dynamic(runtime::makeArray({Dynamic(1)}))),
               runtime::Error);
  // The interpreter still runs.
  EXPECT_EQ(outcome("1 + 1", interp.get()), "Int 2");
}

}  // namespace
