/*
 * Checks how values and calls cross between Lua and the game in both directions, and what is left
 * on the Lua stack, in the registry and in memory afterwards. Lua results come in through a chunk
 * that is run and converted, then compared as text that spells out each value's kind; game values
 * go out through a Lua function that prints what it received. Calls are made either directly by
 * global name, where a failure throws, or through a function handle, where a failure is only
 * traced. The fixture opens a new state for each test and collects trace output, so tests must
 * clear direct-call results from the stack themselves. Limits on depth, sparseness, time and
 * memory are tested on both sides of the bound or by running into them.
 */
#include "llua/Convert.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "llua/LuaCallback.h"
#include "llua/LuaException.h"
#include "llua/LuaState.h"
#include "llua/Lua_helper.h"
#include "llua/Sandbox.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Symbol.h"
#include "runtime/Trace.h"
#include "runtime/VectorView.h"

namespace {

// An object with lists of its own, which scripts see through live views.
class Holder : public runtime::Object {
  RUNTIME_OBJECT(Holder)
 public:
  // These values appear literally in the expected text of the list view test, so changing them
  // means changing it too.
  std::vector<int32_t> keys{65, 68, 83};
  std::vector<std::string> names{"tutorial", "bopeebo"};
  std::vector<runtime::Ref<Holder>> children;
};

using llua::Convert;
using llua::LuaCallback;
using llua::LuaException;
using llua::LuaState;
using runtime::Dynamic;
using runtime::Ref;

// A value with its kinds spelled out: Int 1, Float 1.5, "s", [..], {k: ..}.
std::string shape(const Dynamic& v) {
  if (v.isNull()) return "null";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  // The kind is written in front because the digits alone can't tell the two apart: 300 coming
  // back from Lua must read "Float 300", not "Int 300".
  if (v.isInt()) return "Int " + v.toString();
  if (v.isFloat()) return "Float " + v.toString();
  if (v.isString()) return "\"" + v.toString() + "\"";
  if (runtime::Array* a = v.asArray()) {
    std::string out = "[";
    for (size_t i = 0; i < a->items.size(); ++i) out += (i ? ", " : "") + shape(a->items[i]);
    return out + "]";
  }
  if (runtime::Anon* o = v.asAnon()) {
    // Fields are rendered first and sorted as whole texts, so the expected strings don't depend on
    // the object's own field order. A key 2 therefore comes before x.
    std::vector<std::string> fields;
    for (const auto& [name, value] : o->fields()) fields.push_back(name.str() + ": " + shape(value));
    std::sort(fields.begin(), fields.end());
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ", " : "") + fields[i];
    return out + "}";
  }
  if (v.as<LuaCallback>()) return "LuaCallback";
  return "object";
}

// Gives each test an open state, its main thread and a recorder for traces, with helpers that run
// chunks and convert values inside a protected call.
class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = LuaState::open();
    l = state->main();
    // The trace function is shared by the whole process and captures this fixture, so TearDown
    // must put the standard one back before the fixture is destroyed.
    runtime::Trace::setFunction([this](const Dynamic& v, const runtime::PosInfos*) { traces.push_back(v.toString()); });
  }
  void TearDown() override {
    runtime::Trace::setFunction(runtime::Trace::standardFunction());
    // The flag is static and one test turns it on; left set, it would add traces to later tests
    // that expect none.
    Convert::enableUnsupportedTraces = false;
  }
  // What the chunk returns, converted.
  Dynamic returned(const std::string& chunk) {
    // Declared outside the protected call so that it outlives it. If the chunk or the conversion
    // raises, the assignment never happens and the caller gets null along with a failed
    // expectation.
    Dynamic value;
    const int status = state->run([&](lua_State* t) {
      if (llua::Sandbox::loadText(t, chunk.data(), chunk.size(), "=test") != 0) lua_error(t);
      lua_call(t, 0, 1);
      // Converting inside run() means that an error raised by the conversion itself also comes
      // back as a status, not as an unprotected Lua error.
      value = Convert::fromLua(t, -1);
    });
    EXPECT_EQ(status, 0) << chunk << ": " << lua_tostring(l, -1);
    // A failed run leaves its error value on the main stack. It is popped here so that later
    // checks of the stack height still start from zero.
    if (status != 0) lua_pop(l, 1);
    return value;
  }
  // The value pushed and read back by Lua as text of its keys and values.
  std::string pushed(const Dynamic& value, bool* converted = nullptr) {
    // Lua's pairs gives no fixed order, so the entries are sorted before joining. Entries that are
    // nil don't exist for pairs: an array of 10, null, 30 shows as "{1=number 10,3=number 30}".
    run("function show(v) if type(v) ~= 'table' then return type(v) .. ' ' .. tostring(v) end "
        "local keys = {} for k, x in pairs(v) do keys[#keys + 1] = tostring(k) .. '=' .. show(x) end "
        "table.sort(keys) return '{' .. table.concat(keys, ',') .. '}' end");
    std::string out;
    state->run([&](lua_State* t) {
      lua_getglobal(t, "show");
      // Measured with the function already on the stack. The conversion must add exactly one value
      // even when it reports false, because lua_call with one argument would otherwise take the
      // wrong slot as the function.
      const int before = lua_gettop(t);
      const bool ok = Convert::toLua(t, value);
      if (converted) *converted = ok;
      EXPECT_EQ(lua_gettop(t), before + 1) << "one value per conversion";
      lua_call(t, 1, 1);
      // Copied while the string is still on the Lua stack and thus kept alive. Reading it as a C
      // string ends it at the first zero byte, so the "a\0b" case shows as "string a".
      out = lua_tostring(t, -1);
    });
    return out;
  }
  void run(const std::string& chunk) {
    // An ASSERT in a helper returns from the helper only; the test that called it carries on after
    // the failure is recorded.
    ASSERT_EQ(state->run([&](lua_State* t) {
      if (llua::Sandbox::loadText(t, chunk.data(), chunk.size(), "=test") != 0) lua_error(t);
      lua_call(t, 0, 0);
    }),
              0)
        << lua_tostring(l, -1);
  }
  // Counts the registry's entries. The count is only useful for comparing two moments, as
  // luaL_unref keeps free-list numbers in the same table, so releasing an entry need not lower it.
  int registrySize() {
    int count = 0;
    state->run([&](lua_State* t) {
      lua_pushnil(t);
      while (lua_next(t, LUA_REGISTRYINDEX) != 0) {
        ++count;
        // Drops the value but keeps the key, which the next lua_next needs to find its place.
        lua_pop(t, 1);
      }
    });
    return count;
  }

  Ref<LuaState> state;
  // Borrowed from the state, so it must not be used once a test has closed that state.
  lua_State* l = nullptr;
  std::vector<std::string> traces;
};

// Whole numbers from -1 to 255 arrive as Int and those outside as Float: 255 is "Int 255" and 256
// is "Float 256", -1 is Int and -2 is Float. That rule is for values; whether a key makes an array
// slot or a field is decided separately.
TEST_F(ConvertTest, LuaValuesArriveByTheirShape) {
  // Positive whole keys make an array with null in the gaps, so { [2] = 'x' } has two items. Key 0
  // is dropped from an array, which leaves { [-0] = 'z' } empty. A string, fractional or negative
  // key makes an object, as does a lone very large key or an empty table. A boolean key is left
  // out. A table met again inside itself reads null, while one that is merely shared is converted
  // at each place.
  const std::pair<const char*, const char*> cases[] = {
      {"return nil", "null"},
      {"return true", "true"},
      {"return 3", "Int 3"},
      {"return -1", "Int -1"},
      {"return 255", "Int 255"},
      {"return 256", "Float 256"},
      {"return 300", "Float 300"},
      {"return -2", "Float -2"},
      {"return 2.5", "Float 2.5"},
      {"return 'a\\0b'", "\"a\""},
      {"return { 'a', 'b' }", "[\"a\", \"b\"]"},
      {"return { [2] = 'x' }", "[null, \"x\"]"},
      {"return { [0] = 'z', [1] = 'y' }", "[\"y\"]"},
      {"return { [-0] = 'z' }", "[]"},
      {"return { [1.5] = true }", "{1.5: true}"},
      {"return {}", "{}"},
      {"return { x = 1, [2] = 'b', [true] = 5 }", "{2: \"b\", x: Int 1}"},
      {"return { [-1] = 1 }", "{-1: Int 1}"},
      {"return { [2^31] = 1 }", "{2147483648: Int 1}"},
      {"return { [1e9] = 1 }", "{1000000000: Int 1}"},
      {"return { [2^24 + 1] = 1 }", "{16777217: Int 1}"},
      {"local t = { name = 'loop' } t.self = t return t", "{name: \"loop\", self: null}"},
      {"local t = {} t[1] = { t } return t", "[[null]]"},
      {"local shared = { 1 } return { shared, shared }", "[[Int 1], [Int 1]]"},
      {"return { f = print }", "{f: LuaCallback}"},
      {"return coroutine.create(print)", "null"},
  };
  for (const auto& [chunk, expected] : cases) {
    EXPECT_EQ(shape(returned(chunk)), expected) << chunk;
  }
}

TEST_F(ConvertTest, NestingPastTheBoundReadsNullInBothDirections) {
  // Builds 301 tables, one inside the other: the outer one and the 300 made by the loop.
  const Dynamic deep = returned("local t = {} local top = t for i = 1, 300 do t[1] = {} t = t[1] end return top");
  int depth = 0;
  // Follows the first item until it is no longer an array. The table past the bound was replaced
  // by null, which ends the walk at exactly kMaxDepth arrays. Reading through `v` is fine because
  // `deep` holds the whole chain.
  for (Dynamic v = deep; v.asArray(); v = v.asArray()->items.empty() ? Dynamic() : v.asArray()->items[0]) ++depth;
  EXPECT_EQ(depth, Convert::kMaxDepth);

  auto top = runtime::makeArray();
  // A plain pointer is enough, since each array is held by the one around it and the outermost by
  // `top`.
  runtime::Array* at = top.get();
  for (int i = 0; i < 300; ++i) {
    auto inner = runtime::makeArray();
    at->items.push_back(Dynamic(inner));
    at = inner.get();
  }
  run("function depth(t) local n = 0 while type(t) == 'table' do n = n + 1 t = t[1] end return n end");
  EXPECT_EQ(Convert::callLuaFunction(l, std::string("depth"), runtime::makeArray({Dynamic(top)}).get()).asInt(),
            Convert::kMaxDepth);
  // A direct call leaves its result on the stack, so it has to be cleared here.
  lua_settop(l, 0);
}

TEST_F(ConvertTest, GameValuesBecomeLuaValuesOneEach) {
  auto loop = runtime::makeArray({Dynamic(1)});
  loop->items.push_back(Dynamic(loop));
  auto names = runtime::make<runtime::StringMap>();
  names->set(Dynamic("a"), Dynamic(1));
  auto objects = runtime::make<runtime::ObjectMap>();
  objects->set(Dynamic("t"), Dynamic(true));
  auto ints = runtime::make<runtime::IntMap>();
  ints->set(Dynamic(1), Dynamic(1));
  struct Case {
    Dynamic value;
    const char* lua;
    bool converted;
  };
  // A value with no Lua form gives nil and false when it is converted by itself. Inside an array
  // it only leaves a gap: the function in slot 1 disappears, 2 stays at index 2, and the whole
  // still reports true. The array that contains itself keeps its first item and loses the inner
  // reference.
  const Case cases[] = {
      {Dynamic(), "nil nil", true},
      {Dynamic(2.5), "number 2.5", true},
      {Dynamic(7), "number 7", true},
      {Dynamic(std::string("a\0b", 3)), "string a", true},
      {Dynamic(runtime::makeArray({Dynamic(10), Dynamic(), Dynamic(30)})), "{1=number 10,3=number 30}", true},
      {Dynamic(runtime::makeAnon({{"x", Dynamic(1)}, {"y", Dynamic("b")}})), "{x=number 1,y=string b}", true},
      {Dynamic(names), "{a=number 1}", true},
      {Dynamic(objects), "{t=boolean true}", true},
      {Dynamic(loop), "{1=number 1}", true},
      {Dynamic(ints), "nil nil", false},
      {Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })), "nil nil", false},
      {Dynamic(runtime::makeArray({Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })),
                                   Dynamic(2)})),
       "{2=number 2}", true},
  };
  for (const Case& c : cases) {
    bool converted = false;
    EXPECT_EQ(pushed(c.value, &converted), c.lua) << shape(c.value);
    EXPECT_EQ(converted, c.converted) << shape(c.value);
  }
  // Removes the array's reference to itself, which would otherwise keep it alive after the test.
  loop->items.clear();
  // The unsupported values above were converted with the flag off and must have left no trace.
  // With it on, a single conversion gives a single one.
  EXPECT_TRUE(traces.empty());
  Convert::enableUnsupportedTraces = true;
  pushed(Dynamic(ints));
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].rfind("Nexo value of ", 0), 0u) << traces[0];
}

TEST_F(ConvertTest, AFunctionArgumentIsAHandleAndTheRestReadOn) {
  std::vector<Dynamic> seen;
  llua::Lua_helper::install_callback_handler();
  llua::Lua_helper::add_callback(l, "take", Dynamic(runtime::makeFunction([&](runtime::Args a) {
                                   seen.assign(a.begin(), a.end());
                                   return Dynamic();
                                 })));
  run("calls = 0 take(function(n) calls = calls + n end, 2, 'x')");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(shape(seen[1]) + " " + shape(seen[2]), "Int 2 \"x\"");
  auto* callback = seen[0].as<LuaCallback>();
  ASSERT_TRUE(callback);
  // The handle is called after `take` has returned, so it must keep the Lua function alive by
  // itself. The two calls add 5 and 1, hence 6 below.
  callback->call(runtime::makeArray({Dynamic(5)}).get());
  callback->call(runtime::makeArray({Dynamic(1)}).get());
  EXPECT_EQ(shape(returned("return calls")), "Int 6");

  // A failing call is traced, never thrown.
  run("function fails() error('no luck') end");
  Ref<LuaCallback> failing = returned("return fails").as<LuaCallback>();
  failing->call();
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "Error on callback: test:1: no luck");
  EXPECT_EQ(lua_gettop(l), 0);
}

TEST_F(ConvertTest, AHandleCallsOnlyAFunctionWithEveryArgumentInItsPlace) {
  // Each argument is written with ";" after it and each call ends with "|". select('#', ...)
  // counts nils too, so a lost or shifted nil shows up: 1, true, null, 2.5 must give
  // "1;true;nil;2.5;|".
  run("got = '' function note(...) for i = 1, select('#', ...) do local v = select(i, ...) "
      "got = got .. (type(v) == 'table' and 'table' or tostring(v)) .. ';' end got = got .. '|' end");
  Ref<LuaCallback> note = returned("return note").as<LuaCallback>();
  ASSERT_TRUE(note);
  // Called from the game, and from inside a Lua call (a callback's body).
  llua::Lua_helper::install_callback_handler();
  Dynamic pending;
  // The argument list is read from `pending` when relay runs, so it must be set before each
  // relay() call.
  llua::Lua_helper::add_callback(l, "relay", Dynamic(runtime::makeFunction([&](runtime::Args) {
                                   note->call(pending.asArray());
                                   return Dynamic();
                                 })));
  // The last case shows that an argument with no Lua form still takes its place as nil, so the 3
  // after it stays second.
  const struct {
    std::vector<Dynamic> args;
    const char* got;
  } cases[] = {
      {{}, "|"},
      {{Dynamic(1), Dynamic(true), Dynamic(), Dynamic(2.5)}, "1;true;nil;2.5;|"},
      {{Dynamic("s"), Dynamic(runtime::makeArray({Dynamic(1)}))}, "s;table;|"},
      {{Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })), Dynamic(3)}, "nil;3;|"},
  };
  for (const auto& c : cases) {
    auto args = runtime::makeArray(c.args);
    run("got = ''");
    note->call(args.get());
    EXPECT_EQ(returned("return got").toString(), c.got) << "from the game";
    run("got = ''");
    pending = Dynamic(args);
    run("relay()");
    EXPECT_EQ(returned("return got").toString(), c.got) << "inside a Lua call";
    EXPECT_EQ(lua_gettop(l), 0);
  }
  run("got = ''");
  note->call();
  EXPECT_EQ(returned("return got").toString(), "|") << "no arguments at all";

  // An entry that holds no function is no call, however the handle was made.
  Ref<LuaCallback> ofTable;
  int numberRef = 0;
  // Makes two handles to things that can't be called: one taken from a table on the stack, one
  // built from the registry number of the number 4. Calling either must do nothing, leaving no
  // trace and no stack entry.
  state->run([&](lua_State* t) {
    lua_newtable(t);
    ofTable = LuaCallback::fromStack(t, -1);
    lua_pushnumber(t, 4);
    numberRef = luaL_ref(t, LUA_REGISTRYINDEX);
  });
  lua_settop(l, 0);
  auto ofNumber = runtime::make<LuaCallback>(state, numberRef);
  auto one = runtime::makeArray({Dynamic(1)});
  for (LuaCallback* callback : {ofTable.get(), ofNumber.get()}) {
    callback->call(one.get());
    callback->call();
    EXPECT_EQ(lua_gettop(l), 0);
  }
  // The message after << is only evaluated when the expectation fails, so traces[0] is not read
  // from an empty list.
  EXPECT_TRUE(traces.empty()) << traces[0];
  // One made from the number naming the function's entry calls it.
  runtime::make<LuaCallback>(state, note->ref)->call(one.get());
  // `got` still holds "|" from the call without arguments, as the calls on the two non-functions
  // added nothing. This call appends "1;|".
  EXPECT_EQ(returned("return got").toString(), "|1;|");
}

TEST_F(ConvertTest, AHandleGivesItsRegistryEntryBackWhenDropped) {
  run("function make() return function() end end");
  // A first round trip, with its handle dropped at once, lets the registry settle at the size it
  // has once a slot has been used and freed. Counting before it would make the first reuse look
  // like a leak.
  Convert::callLuaFunction(l, std::string("make"));
  lua_settop(l, 0);
  const int before = registrySize();
  // Each handle is dropped at the end of its round, so a slot that wasn't returned would make the
  // count grow by up to 50.
  for (int i = 0; i < 50; ++i) {
    Dynamic f = Convert::callLuaFunction(l, std::string("make"));
    lua_settop(l, 0);
    EXPECT_TRUE(f.as<LuaCallback>());
  }
  EXPECT_EQ(registrySize(), before);
  Ref<LuaCallback> kept = Convert::callLuaFunction(l, std::string("make")).as<LuaCallback>();
  lua_settop(l, 0);
  // Disposing twice and then calling must be harmless: the second dispose may not release the slot
  // again, and the count stays as it was.
  kept->dispose();
  kept->dispose();
  kept->call();
  EXPECT_EQ(registrySize(), before);
}

TEST_F(ConvertTest, FailedCallsThrowTheirLuaStatus) {
  try {
    Convert::callLuaFunction(l, std::string("missing"));
    FAIL();
  } catch (const runtime::Error& e) {
    auto* error = e.value().as<LuaException>();
    ASSERT_TRUE(error);
    // 2 is LUA_ERRRUN, the status Lua gives an ordinary runtime error.
    EXPECT_EQ(error->error_code, 2);
    EXPECT_NE(error->message.find("attempt to call a nil value"), std::string::npos) << error->message;
  }
  EXPECT_EQ(lua_gettop(l), 1) << "the error value stays";
  lua_settop(l, 0);

  // A raising `__index` or `__newindex` on the globals is an error, not a panic.
  run("setmetatable(_G, { __index = function(_, k) error('strict: ' .. k) end,"
      " __newindex = function(_, k) error('strict: ' .. k) end })");
  EXPECT_THROW(Convert::setGlobal(l, "x", Dynamic(1)), runtime::Error);
  EXPECT_THROW(Convert::callLuaFuncNoReturns(l, "nothing"), runtime::Error);
  lua_settop(l, 0);

  // With no message given and no state to read one from, the text depends on the code alone: 4 and
  // 5 have their own, 2 reports an unknown error, and others such as 7 show the number.
  const std::pair<int, const char*> codes[] = {
      {4, "luavm ran out of memory"}, {5, "LUA_ERRERR"}, {7, "Lua Error:7"}, {3, "Lua Error:3"}, {2, "Lua Runtime Error: UNKNOWN ERROR?"}};
  for (const auto& [code, message] : codes)
    EXPECT_EQ(runtime::make<LuaException>(std::nullopt, Dynamic(), code, static_cast<lua_State*>(nullptr))->message,
              message);
  // Given a state, the exception takes its text from the top of the stack but leaves the value
  // there, so the height is still 1.
  lua_pushstring(l, "top");
  EXPECT_EQ(runtime::make<LuaException>(std::nullopt, Dynamic(), 2, l)->message, "top");
  EXPECT_EQ(lua_gettop(l), 1);
  lua_settop(l, 0);
}

// Calls whose arguments and result need no Lua allocation take a shorter
// way; each must end as the full one does.
TEST_F(ConvertTest, CallsOfPlainValuesEndAsTheFullFormDoes) {
  run("function echo(...) return ... end function pair(a, b) return { a, b } end "
      "function text(n) return 'n' .. n end");
  // Mixes calls on plain values with ones that pass or return strings and tables, so both ways are
  // covered. The Int 300 sent to echo comes back as Float 300, because the kind is chosen anew on
  // the way back. Calling echo with nothing returns no value, which reads as null.
  const struct {
    const char* function;
    std::vector<Dynamic> args;
    const char* result;
  } cases[] = {
      {"echo", {Dynamic(3)}, "Int 3"},
      {"echo", {Dynamic(1.5)}, "Float 1.5"},
      {"echo", {Dynamic(300)}, "Float 300"},
      {"echo", {Dynamic(true)}, "true"},
      {"echo", {Dynamic()}, "null"},
      {"echo", {}, "null"},
      {"echo", {Dynamic("s")}, "\"s\""},
      {"text", {Dynamic(2)}, "\"n2\""},
      {"pair", {Dynamic(1), Dynamic(2)}, "[Int 1, Int 2]"},
      {"pair", {Dynamic(1), Dynamic(runtime::makeArray({Dynamic(5)}))}, "[Int 1, [Int 5]]"},
  };
  for (const auto& c : cases) {
    auto args = runtime::makeArray(c.args);
    EXPECT_EQ(shape(Convert::callLuaFunction(l, std::string(c.function), args.get())), c.result)
        << c.function;
    EXPECT_EQ(lua_gettop(l), 1) << c.function << ": the result stays";
    lua_settop(l, 0);
  }

  // A global only `__index` answers is still found; a missing one raises.
  run("setmetatable(_G, { __index = function(_, k) if k == 'lent' then return function(n) return n + 1 end "
      "end "
      "error('strict: ' .. k) end })");
  auto one = runtime::makeArray({Dynamic(1)});
  EXPECT_EQ(shape(Convert::callLuaFunction(l, std::string("lent"), one.get())), "Int 2");
  lua_settop(l, 0);
  EXPECT_THROW(Convert::callLuaFunction(l, std::string("absent"), one.get()), runtime::Error);
  EXPECT_THROW(Convert::callLuaFuncNoReturns(l, "absent", one.get()), runtime::Error);
  lua_settop(l, 0);
  EXPECT_EQ(lua_gettop(l), 0);
}

TEST_F(ConvertTest, PlainCallsKeepTheBudgetAndTheMemoryCap) {
  // The limit is static and applies to every state, so it is saved here and put back before the
  // final call.
  const double limit = runtime::ScriptBudget::limitSeconds;
  Ref<LuaState> small = LuaState::open(size_t(8) << 20);
  lua_State* s = small->main();
  ASSERT_EQ(small->run([](lua_State* t) {
    const char chunk[] =
        "function spin(n) while true do end end "
        "function grow(n) local t = {} for i = 1, 1e9 do t[i] = i end end "
        "function echo(v) return v end";
    if (llua::Sandbox::loadText(t, chunk, sizeof chunk - 1, "=test") != 0) lua_error(t);
    lua_call(t, 0, 0);
  }),
            0);
  auto one = runtime::makeArray({Dynamic(1)});
  // spin gets 0.02 seconds and ends as a runtime error. grow keeps the usual time limit so that it
  // reaches the 8 MB cap first and ends as a memory error.
  const struct {
    const char* function;
    int code;
    double seconds;
  } failing[] = {{"spin", LUA_ERRRUN, 0.02}, {"grow", LUA_ERRMEM, limit}};
  for (const auto& [function, code, seconds] : failing) {
    runtime::ScriptBudget::limitSeconds = seconds;
    try {
      Convert::callLuaFunction(s, std::string(function), one.get());
      ADD_FAILURE() << function << ": nothing thrown";
    } catch (const runtime::Error& e) {
      auto* error = e.value().as<LuaException>();
      ASSERT_TRUE(error) << function;
      EXPECT_EQ(error->error_code, code) << function << ": " << error->message;
    }
    lua_settop(s, 0);
    // The same function again through a handle, where the failure must become one trace and not an
    // exception, with nothing left on the stack.
    Ref<LuaCallback> callback;
    small->run([&](lua_State* t) {
      lua_getglobal(t, function);
      callback = LuaCallback::fromStack(t, -1);
    });
    lua_settop(s, 0);
    traces.clear();
    callback->call(one.get());
    ASSERT_EQ(traces.size(), 1u) << function;
    EXPECT_EQ(traces[0].rfind("Error on callback: ", 0), 0u) << traces[0];
    EXPECT_EQ(lua_gettop(s), 0);
  }
  // Still set from spin although grow ran after it: overrunning is remembered by the state, yet
  // doesn't stop it from taking the next call.
  EXPECT_TRUE(small->overran());
  EXPECT_LE(small->memoryUsed(), small->memoryCap());
  runtime::ScriptBudget::limitSeconds = limit;
  EXPECT_EQ(shape(Convert::callLuaFunction(s, std::string("echo"), one.get())), "Int 1")
      << "the state goes on";
}

TEST_F(ConvertTest, AClosedStateIsRefusedClearly) {
  run("function f() return 1 end");
  Ref<LuaCallback> f = returned("return f").as<LuaCallback>();
  state->close();
  EXPECT_TRUE(state->closed());
  EXPECT_EQ(state->toString(), "LuaState (closed)");
  f->call();
  // The handle outlives the state it came from, so dropping it must cope with a registry that no
  // longer exists.
  f.reset();
  EXPECT_EQ(runtime::make<LuaException>(std::nullopt, Dynamic(), 2, state)->message,
            "Lua Runtime Error: UNKNOWN ERROR?");
  EXPECT_THROW(state->run([](lua_State*) {}), runtime::Error);
}

TEST_F(ConvertTest, SparseTablesPastTheBoundReadAsObjects) {
  struct Case {
    const char* chunk;
    const char* expected;
  };
  const Case cases[] = {
      {"return { [16777216] = 1 }", "{16777216: Int 1}"},
      {"return { [65537] = 'x' }", "{65537: \"x\"}"},
      {"return { [2] = 'x' }", "[null, \"x\"]"},
      {"return { [0] = 'z', [1] = 'y' }", "[\"y\"]"},
      {"return { [1.5] = true }", "{1.5: true}"},
      {"return {}", "{}"},
      {"return { x = 1, [2] = 'b' }", "{2: \"b\", x: Int 1}"},
  };
  for (const auto& [chunk, expected] : cases) EXPECT_EQ(shape(returned(chunk)), expected) << chunk;

  // Up to the bound a single far key still makes the array it names.
  const Dynamic atBoundValue = returned("return { [65536] = 'x' }");
  runtime::Array* atBound = atBoundValue.asArray();
  ASSERT_NE(atBound, nullptr);
  EXPECT_EQ(atBound->items.size(), 65536u);
  EXPECT_EQ(atBound->items.back().toString(), "x");
  // Past it, a table filled at least every other slot stays an array.
  const Dynamic denseValue = returned("local t = {} for i = 1, 70000 do t[i] = i end return t");
  runtime::Array* dense = denseValue.asArray();
  ASSERT_NE(dense, nullptr);
  EXPECT_EQ(dense->items.size(), 70000u);
  // 50,000 entries over 100,000 slots is exactly every other slot and still an array. Every third
  // slot gives 33,333 entries up to key 99,999, which is too sparse and reads as an object.
  const Dynamic halfValue = returned("local t = {} for i = 2, 100000, 2 do t[i] = i end return t");
  runtime::Array* half = halfValue.asArray();
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->items.size(), 100000u);
  EXPECT_TRUE(returned("local t = {} for i = 3, 100000, 3 do t[i] = i end return t").asAnon())
      << "one slot in three";
}

TEST_F(ConvertTest, AConversionCountsAgainstTheStatesMemory) {
  Ref<LuaState> small = LuaState::open(size_t(16) << 20);
  lua_State* s = small->main();
  // Sixty-four tables of one entry each, every one a full array of 65,536
  // slots on the game's side: about 64 MB from a few kilobytes of Lua.
  const std::string chunk = "local t = {} for i = 1, 64 do t[i] = { [65536] = i } end return t";
  Dynamic value;
  const int status = small->run([&](lua_State* t) {
    if (llua::Sandbox::loadText(t, chunk.data(), chunk.size(), "=test") != 0) lua_error(t);
    lua_call(t, 0, 1);
    value = Convert::fromLua(t, -1);
  });
  // The conversion runs out of memory partway, and because it happens inside run() it comes back
  // as a Lua status. `value` is never assigned and stays null.
  ASSERT_NE(status, 0);
  EXPECT_STREQ(lua_tostring(s, -1), "not enough memory");
  lua_pop(s, 1);
  EXPECT_TRUE(value.isNull());
  // Within what is left it converts, and the state goes on.
  EXPECT_EQ(
      shape(Convert::callLuaFunction(s, std::string("tostring"), runtime::makeArray({Dynamic(5)}).get())),
      "\"5\"");
  lua_settop(s, 0);
  const Dynamic held = returned("local t = {} for i = 1, 64 do t[i] = { [65536] = i } end return t");
  ASSERT_NE(held.asArray(), nullptr) << "the default cap holds it";
  EXPECT_EQ(held.asArray()->items.size(), 64u);
}

TEST_F(ConvertTest, FreshKeysOfATableDoNotBecomeNames) {
  // Each call makes a table with a key text and a fractional key not used before. `back` looks for
  // the key by the current n, so it only succeeds when called before the next fresh().
  run("n = 0 function fresh() n = n + 1 return { ['fresh_key_' .. n] = n, [n + 0.5] = true, x = 1 } end "
      "function back(t) for k, v in pairs(t) do "
      "if k == 'fresh_key_' .. n and v == n then return true end end return false end");
  returned("return fresh()");  // names made once by the first round
  const size_t before = runtime::Symbol::count();
  for (int i = 0; i < 2000; ++i) {
    const Dynamic table = returned("return fresh()");
    runtime::Anon* object = table.asAnon();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->size(), 3u);
    ASSERT_TRUE(Convert::callLuaFunction(l, std::string("back"), runtime::makeArray({table}).get()).isTrue())
        << "the fields cross back under their texts";
    lua_settop(l, 0);
  }
  EXPECT_EQ(runtime::Symbol::count(), before);

  // The game still reads such a field by its name, once it names it.
  const Dynamic table = returned("return { only_here_once = 7 }");
  // The lookup must come first: it finds nothing and creates nothing, whereas building the Symbol
  // on the next line makes the name exist.
  EXPECT_TRUE(runtime::Symbol::find("only_here_once").isNull());
  EXPECT_EQ(table.asAnon()->get(runtime::Symbol("only_here_once")).asInt(), 7);
  EXPECT_EQ(shape(table), "{only_here_once: Int 7}");
}

TEST_F(ConvertTest, ListViewsCrossAsTablesOfTheirItems) {
  auto holder = runtime::make<Holder>();
  holder->children = {runtime::make<Holder>(), runtime::make<Holder>()};
  struct Case {
    Dynamic view;
    const char* lua;
  };
  const Case cases[] = {
      {runtime::listView(holder.get(), &Holder::keys), "{1=number 65,2=number 68,3=number 83}"},
      {runtime::listView(holder.get(), &Holder::names), "{1=string tutorial,2=string bopeebo}"},
      // Items with no Lua form are nil: a table with no entries.
      {runtime::listView(holder.get(), &Holder::children), "{}"},
  };
  for (const auto& [view, lua] : cases) {
    bool converted = false;
    EXPECT_EQ(pushed(view, &converted), lua);
    EXPECT_TRUE(converted);
  }
  const Dynamic inside =
      Dynamic(runtime::makeAnon({{"keys", runtime::listView(holder.get(), &Holder::keys)}}));
  EXPECT_EQ(pushed(inside), "{keys={1=number 65,2=number 68,3=number 83}}");
  const Dynamic gone = runtime::listView(holder.get(), &Holder::keys);
  // Drops the last reference to the object. The view doesn't keep its owner alive, so it must
  // notice that the list is gone and not read freed memory.
  holder.reset();
  EXPECT_EQ(pushed(gone), "{}") << "the list of an object that is gone reads empty";
}

}  // namespace
