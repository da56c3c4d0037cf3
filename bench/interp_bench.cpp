// The interpreter against LuaJIT with its JIT off, the same programs run in
// alternation within one benchmark so the ratio compares like with like: a
// recursive global fib(25) (242,785 calls), and 10^6 passes of `s = s + o.x`
// over an anonymous object, a Lua table and a registered FlxObject. Each
// reports our time, Lua's, their ratio (the design aims at 10 or less), and
// our heap allocations per script call or per pass. Each run is a call from
// the game with its time budget, as in the game.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <stdexcept>
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "support/AllocationCounter.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using runtime::Dynamic;

constexpr double kFibCalls = 242785;
constexpr double kPasses = 1000000;

runtime::Ref<tesmara::hscript::Expr> parse(const std::string& source) {
  auto parser = runtime::make<tesmara::hscript::Parser>();
  parser->allowJSON = parser->allowTypes = parser->allowMetadata = true;
  return parser->parseString(source);
}

// A Lua state that interprets only: the JIT is switched off for the whole
// engine, and the program checks that it is.
struct Lua {
  lua_State* L = luaL_newstate();
  Lua() {
    luaL_openlibs(L);
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  }
  ~Lua() { lua_close(L); }
  bool jitOff() {
    run("return jit.status()");
    bool on = lua_toboolean(L, -1);
    lua_settop(L, 0);
    return !on;
  }
  void run(const std::string& chunk) {
    if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
      throw std::runtime_error(lua_tostring(L, -1));
  }
  double result(const std::string& chunk) {
    run(chunk);
    double v = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return v;
  }
};

struct Timing {
  Clock::duration ours{}, lua{};
  long allocations = 0;
  void report(benchmark::State& state, double units, const char* perUnit) {
    double runs = static_cast<double>(state.iterations());
    state.counters["ms ours"] = std::chrono::duration<double, std::milli>(ours).count() / runs;
    state.counters["ms lua"] = std::chrono::duration<double, std::milli>(lua).count() / runs;
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(lua).count();
    state.counters[perUnit] = static_cast<double>(allocations) / (runs * units);
  }
};

// Runs the script once and Lua once per iteration; both must give `expected`.
void alternate(benchmark::State& state, tesmara::hscript::Interp& interp,
               const runtime::Ref<tesmara::hscript::Expr>& program, Lua& lua, const std::string& chunk,
               double expected, double units, const char* perUnit) {
  if (!lua.jitOff()) {
    state.SkipWithError("LuaJIT's JIT is still on");
    return;
  }
  // Every loop pass and call still asks the budget; the deadline is only
  // moved out of reach of a slow machine or a profiler.
  runtime::ScriptBudget::limitSeconds = 1e9;
  Timing t;
  for (auto _ : state) {
    long before = allocations;
    auto start = Clock::now();
    Dynamic ours = interp.execute(program);
    auto middle = Clock::now();
    t.allocations += allocations - before;
    double theirs = lua.result(chunk);
    t.lua += Clock::now() - middle;
    t.ours += middle - start;
    if (ours.asFloat() != expected || theirs != expected) {
      state.SkipWithError(("wrong result " + ours.toString()).c_str());
      return;
    }
  }
  t.report(state, units, perUnit);
}

void Fib(benchmark::State& state) {
  auto interp = runtime::make<tesmara::hscript::Interp>();
  interp->execute(parse("function fib(n) return n < 2 ? n : fib(n - 1) + fib(n - 2);"));
  Lua lua;
  lua.run("function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end");
  alternate(state, *interp, parse("fib(25)"), lua, "return fib(25)", 75025, kFibCalls, "allocs/call");
}

void FieldLoopAnonymous(benchmark::State& state) {
  auto interp = runtime::make<tesmara::hscript::Interp>();
  Lua lua;
  alternate(state, *interp, parse("var o = {x: 1}; var s = 0; for (i in 0...1000000) s = s + o.x; s"), lua,
            "local o = {x = 1} local s = 0 for i = 1, 1000000 do s = s + o.x end return s", kPasses, kPasses,
            "allocs/pass");
}

void FieldLoopFlxObject(benchmark::State& state) {
  auto interp = runtime::make<tesmara::hscript::Interp>();
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.FlxObject");
  if (!cls) {
    state.SkipWithError("flixel.FlxObject is not registered");
    return;
  }
  Dynamic object(cls->create());
  runtime::Reflect::setProperty(object, runtime::Symbol("x"), Dynamic(1));
  interp->setVar("object", object);
  Lua lua;
  // A local in both, as in the other loop.
  alternate(state, *interp, parse("var o = object; var s = 0; for (i in 0...1000000) s = s + o.x; s"), lua,
            "local o = {x = 1} local s = 0 for i = 1, 1000000 do s = s + o.x end return s", kPasses, kPasses,
            "allocs/pass");
}

BENCHMARK(Fib)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldLoopAnonymous)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldLoopFlxObject)->Unit(benchmark::kMillisecond);

}  // namespace
