// The script front object: names among running scripts, configuration,
// running, calling, variables, the standard globals and tear-down.
#include <gtest/gtest.h>

#include "IrisTestSupport.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ClassInfo.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/iris/IrisConfig.h"
#include "tesmara/iris/utils/Ansi.h"

namespace {

using namespace iris_test;
using runtime::Symbol;
using tesmara::iris::IrisCall;
using tesmara::iris::IrisConfig;

// Compares the object itself, not just the name, because another script may own the entry.
// Anything but a string map in `instances` counts as not registered.
bool registered(const std::string& name, const Iris* s) {
  auto* map = Iris::instances.as<runtime::StringMap>();
  if (!map) return false;
  auto it = map->entries.find(name);
  return it != map->entries.end() && it->second.asObject() == s;
}

// An empty string means that nothing was thrown, so a thrown empty string would look the same.
// Exceptions of other types pass through and fail the test.
std::string thrownBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Error& e) {
    return e.value().toString();
  }
  return "";
}

using IrisNames = IrisTest;

// Each script runs inside its constructor and is therefore registered before the next one picks
// its name. That makes the second "a_1" and the third "a_2".
TEST_F(IrisNames, ARunningNameGetsASuffixAndOnlyScriptsThatRanCount) {
  auto first = script("1", "a", true);
  auto second = script("1", "a", true);
  auto third = script("1", "a", true);
  EXPECT_EQ(first->get_name(), "a");
  EXPECT_EQ(second->get_name(), "a_1");
  EXPECT_EQ(third->get_name(), "a_2");
  EXPECT_TRUE(registered("a_2", third.get()));
}

// Names are settled at construction against the registered scripts, and here none has run yet, so
// both stay "a". Running y then takes over the entry that x had made.
TEST_F(IrisNames, TwoBuiltBeforeEitherRunsShareTheNameAndTheLaterRunOwnsIt) {
  auto x = script("1", "a");
  auto y = script("1", "a");
  EXPECT_EQ(x->get_name(), "a");
  EXPECT_EQ(y->get_name(), "a");
  x->execute();
  y->execute();
  EXPECT_TRUE(registered("a", y.get()));
  // The entry is removed by name, so it goes although y holds it by now; y itself keeps its
  // interpreter.
  x->destroy();
  EXPECT_FALSE(Iris::instances.as<runtime::StringMap>()->entries.count("a"));
  EXPECT_TRUE(y->interp) << "destroying x leaves y's interpreter";
}

// The code uses `Std`, so a value of "1" shows that the preset came before the run, both inside
// the constructor.
TEST_F(IrisNames, WithoutConfigurationTheScriptIsIrisPresetAndRunAtOnce) {
  auto first = runtime::make<Iris>("ran = Std.string(1);");
  EXPECT_EQ(first->get_name(), "Iris");
  EXPECT_EQ(first->get("ran").toString(), "1");
  EXPECT_TRUE(registered("Iris", first.get()));
  auto second = runtime::make<Iris>("1");
  EXPECT_EQ(second->get_name(), "Iris_1");
}

TEST_F(IrisNames, DestroyAllEmptiesTheMapAndFreesTheNames) {
  auto a = script("1", "a", true);
  Iris::destroyAll();
  // The local reference keeps the object alive after the map has let go of it, so its dropped
  // interpreter can be looked at.
  EXPECT_FALSE(a->interp);
  EXPECT_TRUE(Iris::instances.as<runtime::StringMap>()->entries.empty());
  EXPECT_EQ(script("1", "a", true)->get_name(), "a");
}

TEST_F(IrisNames, InstancesReplacedByAWrongValueCountAsEmpty) {
  for (Dynamic wrong : {Dynamic(), Dynamic(3)}) {
    Iris::instances = wrong;
    auto s = script("1", "a", true);
    EXPECT_EQ(s->get_name(), "a");
    EXPECT_TRUE(registered("a", s.get()));
    // Has to happen inside the loop: the next round overwrites `instances`, and a script still
    // registered there would be out of reach of the fixture's clean-up.
    Iris::destroyAll();
  }
}

TEST_F(IrisNames, TheConfigurationReadsAnObjectAndRenamesAGivenConfiguration) {
  auto config = IrisConfig::from(Dynamic(runtime::makeAnon({{Symbol("name"), Dynamic("x")}})));
  EXPECT_EQ(config->name, "x");
  EXPECT_TRUE(config->autoRun);
  EXPECT_TRUE(config->autoPreset);
  ASSERT_TRUE(config->localBlocklist);
  EXPECT_EQ(config->localBlocklist->get_length(), 0);
  EXPECT_TRUE(config->packageName.isNull());
  // An object that already is a configuration is passed through, not copied. This is why the
  // rename below shows up in the caller's own object.
  EXPECT_EQ(IrisConfig::from(Dynamic(config)).get(), config.get());

  // The returned reference is dropped at once, but the script has run, so the entry in `instances`
  // keeps it alive and the name "x" taken.
  script("1", "x", true);
  auto given = runtime::make<IrisConfig>(Dynamic("x"), Dynamic(false), Dynamic(false));
  auto s = runtime::make<Iris>("package a.b; 1", Dynamic(given));
  EXPECT_EQ(given->name, "x_1") << "the caller's configuration is the script's";
  EXPECT_EQ(s->interpErrStr, "Careful, the interpreter hasn't been initialized");
  s->execute();
  // The package name comes from the script's own `package` line, which is read when the script is
  // parsed during `execute`.
  EXPECT_EQ(given->packageName.toString(), "a.b");
}

using IrisRun = IrisTest;

TEST_F(IrisRun, ExecuteParsesOnceAndAForcedParseParsesAgain) {
  auto s = script("counter = counter + 1; counter", "a");
  s->set("counter", Dynamic(0));
  EXPECT_EQ(s->execute().asInt(), 1);
  // Holding a reference keeps the first tree alive, so the forced parse can't produce a new tree
  // at the same address and spoil the comparison.
  auto tree = s->expr;
  EXPECT_EQ(s->execute().asInt(), 2);
  EXPECT_EQ(s->expr.get(), tree.get());
  EXPECT_NE(s->parse(true).get(), tree.get());
  EXPECT_EQ(s->get("counter").asInt(), 2) << "parsing runs nothing";
}

// A failed parse stores no tree and registers nothing. The next `execute` therefore parses
// whatever `scriptCode` holds by then, and the corrected code gives 2.
TEST_F(IrisRun, AFailedParseLeavesTheScriptUnregisteredAndParsesAgain) {
  auto s = script("var = ;", "a");
  EXPECT_THROW(s->execute(), runtime::Error);
  EXPECT_FALSE(s->expr);
  EXPECT_FALSE(Iris::instances.as<runtime::StringMap>()->entries.count("a"));
  s->scriptCode = "2";
  EXPECT_EQ(s->execute().asInt(), 2);
}

TEST_F(IrisRun, RunErrorsLeaveExecuteAndTheConstructor) {
  // Checks only that something non-empty is thrown; the next line pins the exact value, this time
  // for a run started by the constructor.
  EXPECT_NE(thrownBy([] { script("throw 'boom';", "a")->execute(); }), "");
  EXPECT_EQ(thrownBy([] { script("throw 'boom';", "b", true); }), "boom");
}

TEST_F(IrisRun, SetGetAndExists) {
  auto s = script("", "a");
  s->set("v", Dynamic(0));
  // With false as the third argument an existing value is kept, so v stays 0 until the plain `set`
  // makes it 1.
  s->set("v", Dynamic(1), false);
  EXPECT_EQ(s->get("v").asInt(), 0);
  s->set("v", Dynamic(1));
  EXPECT_EQ(s->get("v").asInt(), 1);
  // A variable set to null still exists. `get` answers null for both this one and a missing one,
  // so only `exists` can tell them apart.
  s->set("n", Dynamic());
  EXPECT_TRUE(s->exists("n"));
  EXPECT_FALSE(s->exists("missing"));
  EXPECT_TRUE(s->get("missing").isNull());
}

TEST_F(IrisRun, PresetGivesTheHelperClassesAndATraceThroughPrint) {
  LogCatch printed(Iris::print);
  auto s = script("trace(1, 2, 3);\ntrace();\nStringTools.trim(' x ') + Math.floor(1.5) + Std.string(2)", "main",
                  false, true);
  EXPECT_EQ(s->execute().toString(), "x12");
  ASSERT_EQ(printed.messages.size(), 2u);
  EXPECT_EQ(printed.at(0), "main:1 1");
  // The first argument of `trace` becomes the message and the rest travel in `customParams`, here
  // 2 and 3. A trace without arguments logs null and has no extras.
  auto* extra = runtime::Reflect::field(printed.positions[0], Symbol("customParams")).asArray();
  ASSERT_TRUE(extra);
  EXPECT_EQ(Dynamic(extra).toString(), "[2,3]");
  EXPECT_EQ(printed.at(1), "main:2 null");
  EXPECT_TRUE(runtime::Reflect::field(printed.positions[1], Symbol("customParams")).isNull());
}

using IrisCalls = IrisTest;

TEST_F(IrisCalls, AFunctionGivesACallRecord) {
  auto s = script("function add(a, b) return a + b; function nothing() { var z = 1; }", "a", true);
  auto sum = s->call("add", Dynamic(runtime::makeArray({Dynamic(2), Dynamic(3)})));
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->funName, "add");
  EXPECT_EQ(sum->returnValue.asInt(), 5);
  // The record carries the very function that was called, so this compares objects, not text.
  EXPECT_EQ(sum->signature.asObject(), s->get("add").asObject());
  auto none = s->call("nothing");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->returnValue.isNull());
}

TEST_F(IrisCalls, FailuresGoToTheErrorLogAndGiveNull) {
  LogCatch errors(Iris::error);
  auto s = script("var n = 5;\nfunction bad() {\n  return missing;\n}\nfunction thrower() {\n  throw 'oops';\n}", "m",
                  true);
  EXPECT_FALSE(s->call("n"));
  EXPECT_FALSE(s->call("absent"));
  EXPECT_FALSE(s->call("bad"));
  EXPECT_FALSE(s->call("thrower"));
  ASSERT_EQ(errors.messages.size(), 4u);
  // Calling something that isn't a function fails before any script code runs, so there is no
  // source line to report and the position is -1. The two failures inside functions give the line
  // of the failing statement: 3 for `missing` and 6 for the throw.
  EXPECT_EQ(errors.at(0), "m:-1 Tried to call a non-function, for \"n\"");
  EXPECT_EQ(errors.at(1), "m:-1 Tried to call a non-function, for \"absent\"");
  EXPECT_EQ(errors.at(2), "m:3 Unknown variable: missing");
  EXPECT_EQ(errors.at(3), "m:6 oops");
}

// Calling with 3 nests four calls, for n = 3, 2, 1 and 0, and the innermost throws through all of
// them. Over 50 rounds, even one forgotten `local` per level would leave 200 entries in
// `declared`.
TEST_F(IrisCalls, AFailingCallPutsTheInterpreterBack) {
  LogCatch errors(Iris::error);
  auto s = script("function deep(n) { var local = n; if (n == 0) throw 'bottom'; return deep(n - 1); }\n"
                  "function ok() { var q = 1; return q; }",
                  "a", true);
  auto& in = *s->interp;
  // Taken after the script's own run, so it is the resting size that each failed call has to
  // return to.
  size_t declared = in.declared.size();
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(s->call("deep", Dynamic(runtime::makeArray({Dynamic(3)}))));
  EXPECT_EQ(in.depth, 0);
  EXPECT_FALSE(in.inTry);
  EXPECT_EQ(in.declared.size(), declared);
  EXPECT_EQ(in.locals.find(Symbol("local")), nullptr);
  auto ok = s->call("ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->returnValue.asInt(), 1);
}

TEST_F(IrisCalls, NothingEscapesWhenTheErrorLogCannotTakeIt) {
  auto s = script("function bad() throw 'x';", "a", true);
  Dynamic saved = Iris::error;
  // With colours on, a reset sequence would stand between the bracket and the colon, and the
  // search for "]: x" would miss the line.
  tesmara::iris::utils::Ansi::colorSupported = Dynamic(false);
  // Neither a null logger nor one that throws may let an exception out of `call`. The original
  // error text must still reach stdout in both cases.
  for (Dynamic replacement : {Dynamic(), Dynamic(runtime::makeFunction([](runtime::Args) -> Dynamic {
                                throw runtime::Error("log broke");
                              }))}) {
    Iris::error = replacement;
    testing::internal::CaptureStdout();
    runtime::Ref<IrisCall> result;
    EXPECT_NO_THROW(result = s->call("bad"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result);
    EXPECT_NE(out.find("]: x"), std::string::npos) << out;
  }
  Iris::error = saved;
  tesmara::iris::utils::Ansi::colorSupported = Dynamic();
}

using IrisDestroy = IrisTest;

TEST_F(IrisDestroy, ADestroyedScriptRefusesToRunAndReadsNothing) {
  auto s = script("function f() return 1; var v = 2;", "a", true);
  s->destroy();
  EXPECT_EQ(thrownBy([&] { s->execute(); }), "Attempt to run script failed, script is probably destroyed.");
  EXPECT_FALSE(s->call("f"));
  EXPECT_TRUE(s->get("v").isNull());
  EXPECT_FALSE(s->exists("v"));
  // Writing to a destroyed script is ignored without an exception, unlike `execute`, which throws.
  s->set("v", Dynamic(3));
  EXPECT_TRUE(s->parse().get()) << "the cached tree stays";
  // This script was never parsed, so there is no cached tree to hand out and `parse` has to
  // refuse.
  auto never = script("1", "b");
  never->destroy();
  EXPECT_EQ(thrownBy([&] { never->parse(); }), "Attempt to run script failed, script is probably destroyed.");
}

TEST_F(IrisDestroy, AFunctionKeptByTheGameFailsClearlyAfterDestroy) {
  auto s = script("var kept = 1; function f() return kept;", "a", true);
  // Both the function and the interpreter must be fetched before `destroy`, since the script gives
  // out neither afterwards. Holding the interpreter also lets the test see that its tables were
  // emptied, not merely released.
  Dynamic f = s->get("f");
  auto interp = s->interp;
  s->destroy();
  EXPECT_TRUE(interp->variables->entries.empty());
  EXPECT_TRUE(interp->imports->entries.empty());
  EXPECT_EQ(interp->usings->get_length(), 0);
  // The function outlives the variables it refers to. The call must end in this message instead of
  // a complaint about the unknown variable `kept`.
  EXPECT_EQ(thrownBy([&] { runtime::Reflect::callMethod(Dynamic(), f, {}); }),
            "A script function was called after its script was destroyed");
}

}  // namespace

namespace {

using IrisReflection = iris_test::IrisTest;

// What a script (or a host through reflection) reaches by name.
TEST_F(IrisReflection, ScriptsReachTheFrontObjectItsConfigurationAndItsStatics) {
  LogCatch printed(Iris::print);
  // The script builds and runs a second script by itself. `inner` is registered by the time
  // `fixScriptName` is asked, so that name comes back as "inner_1".
  auto outer = script(R"(
import tesmara.iris.Iris;
import tesmara.iris.IrisConfig;
import tesmara.iris.IrisCall;
import tesmara.iris.utils.UsingEntry;
var inner = new Iris("function twice(x) return x * 2;", {name: "inner", autoRun: false, autoPreset: true});
inner.execute();
var record = inner.call("twice", [4]);
var config = IrisConfig.from({name: "c"});
var made = new IrisCall("f", null, 3);
var entry = new UsingEntry("u", null);
Iris.print("hello");
result = [inner.name, inner.exists("twice"), record.funName, record.returnValue, config.autoRun,
          config.localBlocklist.length, made.returnValue, entry.name, Iris.getDefaultPos().methodName,
          Iris.fixScriptName("inner"), inner.interpErrStr, Iris.getProxiedImport("Type") != null];
)",
                      "outer", true);
  // The list has twelve entries. The comma after "Careful" belongs to the message of
  // `interpErrStr` and doesn't separate two of them.
  EXPECT_EQ(outer->get("result").toString(),
            "[inner,true,twice,8,true,0,3,u,unknownFunction,inner_1,Careful, the interpreter hasn't been "
            "initialized,true]");
  ASSERT_EQ(printed.messages.size(), 1u);
  EXPECT_EQ(printed.messages[0], "hello");
  // Both classes are looked up by their full name and must count as kinds of this marker class,
  // which is checked through the registry, not through C++ types.
  const runtime::ClassInfo* marker = runtime::Registry::findClass("tesmara.iris.IrisUsingClass");
  ASSERT_TRUE(marker);
  for (const char* name : {"tesmara.iris.utils.Ansi", "tesmara.iris.ErrorSeverityTools"}) {
    const runtime::ClassInfo* cls = runtime::Registry::findClass(name);
    ASSERT_TRUE(cls) << name;
    EXPECT_TRUE(cls->isA(marker)) << name;
  }
  EXPECT_TRUE(runtime::Registry::findEnum("tesmara.iris.ErrorSeverity"));
}

}  // namespace
