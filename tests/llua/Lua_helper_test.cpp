/*
 * Exercises the bridge between Lua scripts and game callbacks by running small chunks in real
 * sandboxed states. A test registers C++ functions as globals of a state, `run` loads and calls a
 * chunk there, and the chunk's one result or its error comes back as text such as "number 5" or
 * "error: ...". Many tests register each callback twice, once taking an argument array and once
 * with declared parameter kinds, because the two reach C++ by different routes. The callback
 * table, the error switch, the trace function and the script budget are static, so whatever a test
 * changes in them has to be put back before the next one.
 */
#include "llua/Lua_helper.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "llua/Convert.h"
#include "llua/LuaError.h"
#include "llua/LuaFunction.h"
#include "llua/LuaState.h"
#include "llua/Sandbox.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Trace.h"

namespace {

using llua::Lua_helper;
using llua::LuaState;
using llua::LuaText;
using runtime::Dynamic;
using runtime::Ref;

// Sandboxed states whose callback globals reach `Lua_helper`, as a script
// host sets them up.
class LuaHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lua_helper::install_callback_handler();
    state = LuaState::open();
    l = state->main();
    runtime::Trace::setFunction([this](const Dynamic& v, const runtime::PosInfos*) { traces.push_back(v.toString()); });
  }
  // The trace function holds `this`, so left in place it would write into the `traces` of a
  // destroyed fixture. Resetting the error switch here lets a test turn it off and leave early
  // without affecting the next test.
  void TearDown() override {
    runtime::Trace::setFunction(runtime::Trace::standardFunction());
    Lua_helper::sendErrorsToLua = true;
  }
  // Registers on the fixture's state unless `into` names another. The callback gets its arguments
  // as an array of Dynamic, while the `luaFunction` callbacks below have each argument converted
  // to a parameter type.
  void add(const std::string& name, std::function<Dynamic(runtime::Args)> fn, lua_State* into = nullptr) {
    Lua_helper::add_callback(into ? into : l, name, Dynamic(runtime::makeFunction(std::move(fn))));
  }
  // What the chunk returns, as its type and text; "error: " and the message
  // when it fails.
  static std::string run(LuaState* on, const std::string& chunk, const char* name = "=test") {
    std::string out;
    // An error raised inside the lambda comes back as a non-zero status, with the message on top
    // of the stack of `on->thread()`.
    const int status = on->run([&](lua_State* t) {
      // A failed load leaves its message on the stack and `lua_error` raises that value, so a
      // syntax error comes out by the same path as an error at run time.
      if (llua::Sandbox::loadText(t, chunk.data(), chunk.size(), name) != 0) lua_error(t);
      // Exactly one result is asked for: Lua fills in nil for a chunk that returns nothing and
      // drops the values after the first.
      lua_call(t, 0, 1);
      out = luaL_typename(t, -1);
      // `lua_tostring` gives a null pointer for a boolean or nil, so both are handled apart from
      // it. Chunks are expected to return nil, a boolean, a number or a string.
      if (lua_isboolean(t, -1))
        out += lua_toboolean(t, -1) ? " true" : " false";
      else if (!lua_isnil(t, -1))
        out += std::string(" ") + lua_tostring(t, -1);
    });
    if (status != 0) {
      out = "error: " + Lua_helper::read_stack_text(on->thread(), -1).value_or("?");
      // Taking the message off brings the stack back to its height, which tests that look at
      // `lua_gettop` and later runs on this state rely on.
      lua_pop(on->thread(), 1);
    }
    return out;
  }
  std::string run(const std::string& chunk, const char* name = "=test") { return run(state.get(), chunk, name); }

  Ref<LuaState> state;
  // The main thread of `state`, borrowed from it and usable only while that state is open.
  lua_State* l = nullptr;
  // What reached the runtime's trace function since the test began or last cleared it, in order.
  std::vector<std::string> traces;
};

// Writes each argument as its kind and text with a closing ";", so (2, nil) gives "Int 2;null;".
// Whatever is not null, Int, Float or Bool is labelled String.
std::string describe(runtime::Args a) {
  std::string out;
  for (const Dynamic& v : a)
    out += (v.isNull() ? "null" : v.isInt() ? "Int " : v.isFloat() ? "Float " : v.isBool() ? "Bool " : "String ") +
           (v.isNull() ? "" : v.toString()) + ";";
  return out;
}

TEST_F(LuaHelperTest, ACallbackGlobalPassesTheArgumentsAndHandsTheResultBack) {
  std::vector<std::string> seen;
  add("describe", [&](runtime::Args a) {
    seen.push_back(describe(a));
    // The count goes back as the result, which shows that a trailing nil is passed on as an
    // argument: the first case below has five.
    return Dynamic(int32_t(a.size()));
  });
  add("nothing", [](runtime::Args) { return Dynamic(); });
  add("no", [](runtime::Args) { return Dynamic(false); });
  struct Case {
    const char* chunk;
    const char* result;
    const char* arguments;
  };
  // The second row marks where whole numbers stop arriving as Int: -1 and 255 still do, while -2,
  // 256 and 300 arrive as Float. A null in the last column means that the callback records nothing
  // to compare.
  const Case cases[] = {
      {"return describe(2, 2.5, 'x', true, nil)", "number 5", "Int 2;Float 2.5;String x;Bool true;null;"},
      {"return describe(-1, 255, 256, 300, -2)", "number 5", "Int -1;Int 255;Float 256;Float 300;Float -2;"},
      {"return describe()", "number 0", ""},
      {"return nothing(1)", "nil", nullptr},
      {"return no()", "boolean false", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    seen.clear();
    EXPECT_EQ(run(c.chunk), c.result);
    if (c.arguments) {
      EXPECT_EQ(seen, std::vector<std::string>{c.arguments});
    }
  }
}

TEST_F(LuaHelperTest, EachStateRunsWhatItsOwnHostRegistered) {
  Ref<LuaState> other = LuaState::open();
  add("getScore", [](runtime::Args) { return Dynamic(1); });
  add("getScore", [](runtime::Args) { return Dynamic(2); }, other->main());
  // A coroutine runs on a lua_State of its own, so the callback has to be found through the state
  // that owns the coroutine and not by the calling pointer alone.
  const char* inCoroutine = "return coroutine.wrap(function() return getScore() end)()";
  EXPECT_EQ(run("return getScore()"), "number 1");
  EXPECT_EQ(run(other.get(), "return getScore()"), "number 2");
  EXPECT_EQ(run(inCoroutine), "number 1");
  EXPECT_EQ(run(other.get(), inCoroutine), "number 2");
  EXPECT_TRUE(Lua_helper::callbacks->get(Dynamic("getScore")).asFunction()) << "readable by name";

  // A later registration replaces the earlier one of that state only.
  add("getScore", [](runtime::Args) { return Dynamic(3); });
  EXPECT_EQ(run("return getScore()"), "number 3");
  EXPECT_EQ(run(other.get(), "return getScore()"), "number 2");

  // Removal acts on its own state; a kept copy of the global yields nothing.
  run(other.get(), "kept = getScore");
  Lua_helper::remove_callback(other->main(), "getScore");
  EXPECT_EQ(run(other.get(), "return getScore"), "nil");
  // `select('#', ...)` counts the values, so this tells a call that returns nothing from one that
  // returns a single nil; `run` would show both as "nil".
  EXPECT_EQ(run(other.get(), "return select('#', kept())"), "number 0");
  EXPECT_EQ(run("return getScore()"), "number 3");

  // A closing state takes its entries with it.
  const Dynamic seenByName = Lua_helper::callbacks->get(Dynamic("getScore"));
  // The entry of `other` went with `remove_callback` above, so closing this state takes away the
  // last one under the name.
  state->close();
  EXPECT_FALSE(Lua_helper::callbacks->exists(Dynamic("getScore"))) << seenByName.toString();
}

TEST_F(LuaHelperTest, CallbacksTakeTheirArgumentsByTheKindTheyDeclare) {
  std::string seen;
  // A LuaText can be empty, which is how a nil or missing argument shows; the quotes keep the text
  // "null" apart from that.
  auto text = [](const LuaText& t) { return t ? "\"" + *t + "\"" : std::string("null"); };
  Lua_helper::add_callback(l, "kinds",
                           Dynamic(llua::luaFunction([&](LuaText s, int32_t i, bool b, double f, llua::LuaInts ints) {
                             seen = text(s) + " " + std::to_string(i) + " " + (b ? "true" : "false") + " " +
                                    Dynamic(f).toString() + " " + (ints ? std::to_string(ints->size()) : "null");
                           })));
  // Numbers are cut toward zero for an int32_t, so 2.9 gives 2 and -2.9 gives -2. For a bool, 2 is
  // true but 0.5 is false, unlike in Lua, where every number is true. Missing arguments read as
  // null, 0 or false, a string where a table of ints is declared reads as null, and an argument
  // past the fifth is ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"kinds('a', 2.9)", "\"a\" 2 false 0 null"},
      {"kinds(nil, nil, 2)", "null 0 true 0 null"},
      {"kinds(3, -2.9, 0.5, '1.5')", "\"3\" -2 false 1.5 null"},
      {"kinds(true, true, true, 7, {1.9, 2})", "\"true\" 1 true 7 2"},
      {"kinds(false, false, false, nil, 'x', 'extra')", "\"false\" 0 false 0 null"},
      // A text reads up to a zero byte, as every conversion reads it.
      {"kinds('a\\0b')", "\"a\" 0 false 0 null"},
  };
  for (const auto& [chunk, expected] : cases) {
    seen.clear();
    // The callback returns void, which the script sees as nil.
    EXPECT_EQ(run(chunk), "nil") << chunk;
    EXPECT_EQ(seen, expected) << chunk;
  }
}

TEST_F(LuaHelperTest, AFailingCallbackIsALuaErrorAtTheCallersLine) {
  // The percent sign shows that the message is passed on as plain text: used as a format string,
  // "% o" would be taken for a conversion.
  add("boom", [](runtime::Args) -> Dynamic { throw runtime::Error(Dynamic("50% off")); });
  add("plain", [](runtime::Args) -> Dynamic { throw std::runtime_error("a C++ failure"); });
  // Declared kinds: the function reads the Lua stack itself.
  Lua_helper::add_callback(
      l, "boomDeclared",
      Dynamic(llua::luaFunction([](double) -> double { throw runtime::Error(Dynamic("50% off")); })));
  Lua_helper::add_callback(
      l, "plainDeclared",
      Dynamic(llua::luaFunction([](LuaText) -> bool { throw std::runtime_error("a C++ failure"); })));
  // The suffix picks the twin callback, so "boom" and "boomDeclared" must give the same texts.
  for (const std::string suffix : {"", "Declared"}) {
    SCOPED_TRACE(suffix);
    EXPECT_EQ(run("local x = 1\nboom" + suffix + "(1)", "@scripts/a.lua"),
              "error: scripts/a.lua:2: CALLBACK ERROR! 50% off");
    // Under pcall the caller is pcall itself, which has no line.
    EXPECT_EQ(run("local ok, e = pcall(boom" + suffix + "); return tostring(ok) .. ' ' .. e"),
              "string false CALLBACK ERROR! 50% off");
    EXPECT_EQ(run("local ok, e = pcall(plain" + suffix + "); return e"),
              "string CALLBACK ERROR! a C++ failure");
    EXPECT_EQ(run("return 1"), "number 1") << "the state goes on";
  }
}

TEST_F(LuaHelperTest, AnErrorOfTheScriptsOwnKeepsItsText) {
  const std::string message = "bad argument #1 to 'check' (string expected, got nil)";
  // A LuaError goes to the script without the "CALLBACK ERROR!" prefix that other exceptions get;
  // the caller's position is still added where there is one.
  add("check", [&](runtime::Args) -> Dynamic { throw llua::LuaError(message); });
  EXPECT_EQ(run("local x = 1\ncheck()", "@scripts/a.lua"), "error: scripts/a.lua:2: " + message);
  EXPECT_EQ(run("local ok, e = pcall(check); return e"), "string " + message);
  Lua_helper::sendErrorsToLua = false;
  EXPECT_EQ(run("local ok, e = pcall(check); return e"), "string " + message)
      << "raised in the script even while game errors are kept from Lua";
  EXPECT_TRUE(traces.empty());
}

TEST_F(LuaHelperTest, WithErrorsKeptFromLuaTheCallersCallRethrowsThem) {
  Lua_helper::sendErrorsToLua = false;
  add("boom", [](runtime::Args) -> Dynamic { throw runtime::Error(Dynamic("kept")); });
  Lua_helper::add_callback(
      l, "boomDeclared",
      Dynamic(llua::luaFunction([](int32_t) -> Dynamic { throw runtime::Error(Dynamic("kept")); })));
  // Defines the two globals only. They are called from C++ below, so that a C++ caller is there to
  // receive the exception.
  run("function f() boom() end function g() boomDeclared(2) end");
  for (const char* function : {"f", "g"}) {
    SCOPED_TRACE(function);
    traces.clear();
    try {
      // The exception has to cross the Lua frame of `f` or `g` and come out as the runtime::Error
      // that was thrown, with its value intact.
      llua::Convert::callLuaFunction(l, std::string(function));
      FAIL() << "nothing thrown";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.value().toString(), "kept");
    }
    // The error is traced exactly once on its way, and the failed call leaves nothing on the Lua
    // stack.
    EXPECT_EQ(traces, std::vector<std::string>{"kept"});
    EXPECT_EQ(lua_gettop(l), 0);
    EXPECT_EQ(run("return 1"), "number 1") << "the state goes on";
  }
}

TEST_F(LuaHelperTest, CallsNestedPastTheBoundAreAnErrorInTheScript) {
  // Each level: Lua calls the game, which calls Lua again.
  add("deeper", [this](runtime::Args a) {
    // The result of the inner call is returned as this callback's own, so 'bottom' travels back up
    // through every level.
    return llua::Convert::callLuaFunction(l, std::string("down"), runtime::makeArray({a[0]}).get());
  });
  Lua_helper::add_callback(l, "deeperDeclared", Dynamic(llua::luaFunction([this](double n) {
                             return llua::Convert::callLuaFunction(l, std::string("downDeclared"),
                                                                   runtime::makeArray({Dynamic(n)}).get());
                           })));
  run("function down(n) if n == 0 then return 'bottom' end return deeper(n - 1) end "
      "function downDeclared(n) if n == 0 then return 'bottom' end return deeperDeclared(n - 1) end");
  for (const std::string function : {"down", "downDeclared"}) {
    SCOPED_TRACE(function);
    // 150 levels must fit within the bound and 1000 must not. The error may gather prefixes on its
    // way out through the levels, so only a part of its text is looked for.
    EXPECT_EQ(run("return " + function + "(150)"), "string bottom");
    const std::string deep = run("return " + function + "(1000)");
    EXPECT_NE(deep.find("nested too deep"), std::string::npos) << deep;
    EXPECT_EQ(run("return " + function + "(10)"), "string bottom") << "the count is back to 0";
  }
}

TEST_F(LuaHelperTest, ACallbackThatReplacesItselfFinishesItsCall) {
  std::string seen;
  Lua_helper::add_callback(l, "once", Dynamic(llua::luaFunction([this, &seen](LuaText text) {
                             // Registering under the same name drops the table's hold on the
                             // function that is now running. The call has to keep that function
                             // alive itself, since `seen` and `l` are still reached through its
                             // captures afterwards.
                             add("once", [](runtime::Args) { return Dynamic(2); });
                             // What the replaced function holds is still there.
                             seen = text.value_or("null") + " " + std::to_string(lua_gettop(l));
                             return 1;
                           })));
  EXPECT_EQ(run("return once('first')"), "number 1");
  EXPECT_EQ(seen, "first 1");
  EXPECT_EQ(run("return once('second')"), "number 2");
}

TEST_F(LuaHelperTest, ACallbackGlobalKeptPastItsRemovalRunsNothing) {
  add("f", [](runtime::Args) { return Dynamic(1); });
  // The global is a Lua function that looks its name up at each call, so a copy outlives the
  // removal, does nothing while the name is free, and runs whatever is registered there later.
  run("kept = f");
  EXPECT_TRUE(Lua_helper::remove_callback(l, "f"));
  EXPECT_EQ(run("return f"), "nil");
  EXPECT_EQ(run("return kept()"), "nil");
  add("f", [](runtime::Args) { return Dynamic(2); });
  EXPECT_EQ(run("return kept()"), "number 2") << "the name runs what is registered now";
  EXPECT_EQ(run("return f()"), "number 2");
}

TEST_F(LuaHelperTest, PrintedLinesReachTheTraceOnceReplaced) {
  std::vector<std::string> printed;
  // `trace` is static and its replacement refers to locals of this test, so the earlier function
  // is put back as soon as the printing is done.
  const auto keep = Lua_helper::trace;
  Lua_helper::trace = [&](const Dynamic& v, const runtime::PosInfos* pos) {
    printed.push_back(v.toString());
    EXPECT_EQ(pos->methodName, "print_function");
  };
  Lua_helper::register_hxtrace(l);
  run("print(1, nil, true)");
  run("print()");
  run("print('a\\0b', 2.5)");
  Lua_helper::trace = keep;
  // Arguments are joined by tabs, and no arguments give an empty line. The length of 7 is given
  // because the text holds a zero byte, at which a plain C string would end: a, zero, b, tab, 2,
  // dot, 5.
  EXPECT_EQ(printed, (std::vector<std::string>{"1\tnil\ttrue", "", std::string("a\0b\t2.5", 7)}));
  EXPECT_NE(run("print(setmetatable({}, {__tostring = function() return {} end}))").find("'tostring' must return"),
            std::string::npos);
}

// A mod replaces the print route by name, as it would any static.
TEST_F(LuaHelperTest, TheTraceIsReplacedByNameThroughReflection) {
  const runtime::ClassInfo* helper = runtime::Registry::findClass("llua.Lua_helper");
  ASSERT_NE(helper, nullptr);
  const Dynamic cls(helper);
  const runtime::Symbol name("trace");
  ASSERT_TRUE(runtime::Reflect::hasField(cls, name));
  const Dynamic original = runtime::Reflect::field(cls, name);
  ASSERT_TRUE(runtime::Reflect::isFunction(original));

  std::vector<std::string> lines;
  const Dynamic mine(runtime::makeFunction(
      [&](runtime::Args a) {
        // Through reflection the position arrives as an anonymous object with fields read by name,
        // where the C++ replacement above gets a PosInfos pointer.
        const runtime::Anon* where = a.size() > 1 ? a[1].asAnon() : nullptr;
        lines.push_back(a[0].toString() + " @" + (where ? where->get("methodName").toString() : "none"));
        return Dynamic();
      },
      2));
  runtime::Reflect::setField(cls, name, mine);
  EXPECT_TRUE(runtime::Reflect::field(cls, name) == mine) << "read back as it was given";
  Lua_helper::register_hxtrace(l);
  run("print('hello', 3)");
  EXPECT_EQ(lines, (std::vector<std::string>{"hello\t3 @print_function"}));

  // The function read before the change still routes to the first trace.
  traces.clear();
  runtime::Reflect::setField(cls, name, original);
  // `print` is not registered again here, so it must read the current `trace` at each call.
  run("print('back')");
  EXPECT_EQ(traces, (std::vector<std::string>{"back"}));
  // Only a function or null can be stored. A number is refused with an error, while null is
  // accepted and makes `print` drop its lines without failing the script.
  EXPECT_THROW(runtime::Reflect::setField(cls, name, Dynamic(3)), runtime::Error);
  runtime::Reflect::setField(cls, name, Dynamic());
  EXPECT_EQ(run("print('dropped') return 1"), "number 1");
  runtime::Reflect::setField(cls, name, original);
}

// The budget's clock is a fake one: each look moves it on a millisecond,
// and the slow game function one second.
int64_t fakeNow = 0;
// Counts in nanoseconds. Since every look moves the time on, a script loop that calls no game
// function runs out as well: a limit of 0.5 s is reached after about 500 looks.
int64_t readFake() { return fakeNow += 1'000'000; }

TEST_F(LuaHelperTest, TimeInGameFunctionsCountsInAHookAndNotAgainstTheScriptsOwnWhileLoading) {
  using runtime::ScriptBudget;
  const double limit = ScriptBudget::limitSeconds;
  ScriptBudget::limitSeconds = 0.5;
  ScriptBudget::setClock(&readFake);
  int loads = 0;
  const auto slow = [&](runtime::Args) {
    ++loads;
    // One second is twice the limit set above, so a single call uses up a hook's whole budget.
    fakeNow += 1'000'000'000;
    return Dynamic();
  };
  add("slowLoad", slow);
  // Also a function that reads the stack itself, as the game's API does.
  Lua_helper::add_callback(l, "slowDirect", Dynamic(llua::luaFunction([&](int32_t times) {
                             for (int i = 0; i < times; ++i) slow({});
                           })));
  const std::string hook = run("for i = 1, 3 do slowLoad() end return 'loaded'");
  EXPECT_NE(hook.find(ScriptBudget::tooLong), std::string::npos) << hook;
  EXPECT_EQ(loads, 1) << "the next game function is not entered once the hook is out of time";
  {
    // While this object lives the state counts as loading: time inside game functions is not held
    // against the script's own limit, but the load call as a whole still has a bound.
    const ScriptBudget::Loading loading(true);
    loads = 0;
    // Three calls of `slowLoad` and two rounds in `slowDirect` make the five seconds, ten times
    // the script's own limit.
    EXPECT_EQ(run("for i = 1, 3 do slowLoad() end slowDirect(2) print('x') return 'loaded'"), "string loaded")
        << "five seconds in the game's functions at load";
    EXPECT_EQ(loads, 5);
    // The second spent in `slowLoad` is forgiven, but the empty loop is the script's own time and
    // must still be stopped.
    const std::string stuck = run("slowLoad() while true do end");
    EXPECT_NE(stuck.find(ScriptBudget::tooLong), std::string::npos) << stuck;
    loads = 0;
    EXPECT_NE(run("while true do slowDirect(1) end").find(ScriptBudget::tooLong), std::string::npos)
        << "a loop of slow game functions still ends, at the load call's bound";
    // Each round takes one fake second, so the number of rounds is close to the bound in seconds.
    EXPECT_NEAR(loads, ScriptBudget::loadLimitSeconds, 1);
  }
  // The clock and the limit are static, and later tests would otherwise run on the fake time.
  ScriptBudget::setClock(nullptr);
  ScriptBudget::limitSeconds = limit;
}

}  // namespace
