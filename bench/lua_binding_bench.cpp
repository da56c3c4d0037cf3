// The Lua binding, each against a baseline in the same run and the same
// sandboxed state: a Lua loop calling a registered callback (two numbers
// in, one out) against the same loop calling a plain lua_CFunction (ratio,
// and heap allocations per dispatched call); `Convert.callLuaFunction`
// against a bare `lua_getfield` + `lua_pcall` of the same function, and
// `LuaCallback.call` against a bare `lua_rawgeti` + `lua_pcall` (ratios,
// and heap allocations per call).
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "llua/Convert.h"
#include "llua/LuaCallback.h"
#include "llua/LuaFunction.h"
#include "llua/LuaState.h"
#include "llua/Lua_helper.h"
#include "llua/Sandbox.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using llua::Convert;
using llua::LuaState;
using runtime::Dynamic;

// Inner calls in each timed half of one iteration. It also divides the allocation totals, so both
// loops and the divisor must keep the same number.
constexpr int kCalls = 10000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Plain counterpart of the `add` callback: it reads both arguments straight off the stack and
// returns 1, the number of results Lua takes from the top.
int rawAdd(lua_State* l) {
  lua_pushnumber(l, lua_tonumber(l, 1) + lua_tonumber(l, 2));
  return 1;
}

// Defines the chunk's global functions by running it once. `lua_call` pops the function that the
// load step leaves on the stack, passes no arguments and keeps no results. The chunk must end in a
// null byte, since its length comes from `strlen`.
void load(LuaState* state, const char* chunk) {
  state->run([&](lua_State* t) {
    llua::Sandbox::loadText(t, chunk, std::strlen(chunk), "=bench");
    lua_call(t, 0, 0);
  });
}

// Runs the global `name` with one number argument, as a whole Lua call.
double loop(lua_State* l, const char* name) {
  lua_getglobal(l, name);
  lua_pushinteger(l, kCalls);
  lua_pcall(l, 1, 1, 0);
  const double result = lua_tonumber(l, -1);
  // The result is read before this, as clearing the stack drops it. Everything on `l` goes, so a
  // caller can keep no values there across a call.
  lua_settop(l, 0);
  return result;
}

void DispatchedCallbackAgainstPlainCFunction(benchmark::State& state) {
  runtime::Ref<LuaState> lua = LuaState::open();
  lua_State* l = lua->main();
  llua::Lua_helper::install_callback_handler();
  llua::Lua_helper::add_callback(l, "add", Dynamic(llua::luaFunction([](double a, double b) { return a + b; })));
  lua_pushcfunction(l, &rawAdd);
  lua_setglobal(l, "rawAdd");
  // Both loops sum 1 to n and differ only in the function they call, so for n = 10000 each returns
  // 50005000 and the loop's own cost falls on both sides of the ratio.
  load(lua.get(),
       "function viaCallback(n) local s = 0 for i = 1, n do s = add(s, i) end return s end "
       "function viaRaw(n) local s = 0 for i = 1, n do s = rawAdd(s, i) end return s end");
  // Run once before the timers and counters start, so first-call work stays out of the figures.
  loop(l, "viaCallback");
  Clock::duration dispatched{}, plain{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    benchmark::DoNotOptimize(loop(l, "viaCallback"));
    dispatched += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    benchmark::DoNotOptimize(loop(l, "viaRaw"));
    plain += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(dispatched) / seconds(plain);
  // For example, 60000 allocations over 3 iterations give 60000 / (3 * 10000) = 2 per call.
  state.counters["allocs/call"] = double(counted) / (double(state.iterations()) * kCalls);
}

void CallLuaFunctionAgainstBarePcall(benchmark::State& state) {
  runtime::Ref<LuaState> lua = LuaState::open();
  lua_State* l = lua->main();
  load(lua.get(), "function echo(v) return v end");
  // The name and the argument array are built once, outside the loops, so building them doesn't
  // count towards a call.
  const std::optional<std::string> name("echo");
  auto args = runtime::makeArray({Dynamic(0.5)});
  Convert::callLuaFunction(l, name, args.get());
  lua_settop(l, 0);
  Clock::duration converted{}, bare{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
      benchmark::DoNotOptimize(Convert::callLuaFunction(l, name, args.get()));
      lua_settop(l, 0);
    }
    converted += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
      lua_getfield(l, LUA_GLOBALSINDEX, "echo");
      lua_pushnumber(l, 0.5);
      lua_pcall(l, 1, 1, 0);
      benchmark::DoNotOptimize(lua_tonumber(l, -1));
      lua_settop(l, 0);
    }
    bare += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(converted) / seconds(bare);
  state.counters["allocs/call"] = double(counted) / (double(state.iterations()) * kCalls);
}

void LuaCallbackCallAgainstBarePcall(benchmark::State& state) {
  runtime::Ref<LuaState> lua = LuaState::open();
  lua_State* l = lua->main();
  load(lua.get(), "function sink(v) end");
  runtime::Ref<llua::LuaCallback> callback;
  lua->run([&](lua_State* t) {
    lua_getglobal(t, "sink");
    callback = llua::LuaCallback::fromStack(t, -1);
  });
  lua_getglobal(l, "sink");
  // `luaL_ref` pops the function and returns an integer key for it in the registry, which
  // `lua_rawgeti` later uses to fetch the same function without a lookup by name.
  const int ref = luaL_ref(l, LUA_REGISTRYINDEX);
  auto args = runtime::makeArray({Dynamic(0.5)});
  callback->call(args.get());
  Clock::duration handled{}, bare{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) callback->call(args.get());
    handled += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
      lua_rawgeti(l, LUA_REGISTRYINDEX, ref);
      lua_pushnumber(l, 0.5);
      // Zero results are requested, so a successful call leaves the stack as it was and needs no
      // reset.
      lua_pcall(l, 1, 0, 0);
    }
    bare += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(handled) / seconds(bare);
  state.counters["allocs/call"] = double(counted) / (double(state.iterations()) * kCalls);
}

}  // namespace

// The time printed per iteration covers both halves, 20,000 calls, so the comparison itself is in
// the `ratio` counter.
BENCHMARK(DispatchedCallbackAgainstPlainCFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLuaFunctionAgainstBarePcall)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaCallbackCallAgainstBarePcall)->Unit(benchmark::kMillisecond);
