// The Lua host, each against a baseline in the same run: the game calling
// an empty "onUpdate" hook through `TempraLua.call` against a bare
// `lua_getglobal` + `lua_pcall` of it on the same state; a Lua loop
// writing and reading a script sprite's `x` through `setProperty` and
// `getProperty` against the same loop calling an empty C function as
// often. Both report heap allocations per call once warm.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flixel/FlxGame.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/PlayState.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using runtime::Dynamic;
using tempra::data::scripts::TempraLua;

constexpr int kCalls = 10000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A content root of its own holding one script, and a running song.
class Song {
 public:
  // The order matters: the content root and the script file are in place before the host is made
  // from that script, and `PlayState::instance`, the game's state and the tagged sprite are set
  // before any hook is called.
  explicit Song(const std::string& script) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lua-host-bench-XXXXXX").string();
    // `mkdtemp` replaces the X's in the buffer it is given, so `pattern` holds the real directory
    // name only after this succeeds.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root_);
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::filesystem::create_directories(root_ + "/scripts");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the host is made.
    std::ofstream(root_ + "/scripts/bench.lua") << script;
    game_ = runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState{}, 60, 60, true, false);
    state = runtime::make<tempra::states::PlayState>();
    tempra::states::PlayState::instance = state;
    game_->_state = runtime::Ref<flixel::FlxState>(state.get());
    sprite = runtime::make<tempra::data::scripts::ModchartSprite>();
    state->modchartSprites->set(Dynamic("spr"), Dynamic(sprite));
    host = runtime::make<TempraLua>("scripts/bench.lua");
  }
  // Stops the host while the song is still reachable, then clears the game's state and the static
  // `instance`, which would otherwise still refer to this song. The directory is removed last.
  ~Song() {
    host->stop();
    game_->_state = nullptr;
    tempra::states::PlayState::instance = nullptr;
    std::filesystem::remove_all(root_);
  }

  runtime::Ref<tempra::states::PlayState> state;
  runtime::Ref<tempra::data::scripts::ModchartSprite> sprite;
  runtime::Ref<TempraLua> host;

 private:
  std::string root_;
  runtime::Ref<flixel::FlxGame> game_;
};

int emptyFunction(lua_State*) { return 0; }

void HookCallAgainstBarePcall(benchmark::State& state) {
  Song song("function onUpdate(elapsed) end");
  lua_State* l = song.host->lua;
  auto args = runtime::makeArray({Dynamic(0.016)});
  // One call before measuring, so allocations made only the first time aren't counted.
  song.host->call("onUpdate", args.get());
  Clock::duration hosted{}, bare{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(song.host->call("onUpdate", args.get()));
    hosted += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
      lua_getglobal(l, "onUpdate");
      lua_pushnumber(l, 0.016);
      // One result is requested although the hook returns none, so Lua supplies nil and the reset
      // below removes it.
      lua_pcall(l, 1, 1, 0);
      lua_settop(l, 0);
    }
    bare += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(hosted) / seconds(bare);
  state.counters["allocs/call"] = double(counted) / (double(state.iterations()) * kCalls);
}

void PropertyPathsAgainstEmptyCFunction(benchmark::State& state) {
  Song song(
      "function viaPaths(n) for i = 1, n do setProperty('spr.x', i); getProperty('spr.x') end end "
      "function viaEmpty(n) for i = 1, n do empty('spr.x', i); empty('spr.x') end end");
  lua_State* l = song.host->lua;
  lua_pushcfunction(l, &emptyFunction);
  // Lua looks up a global when the call runs, so `empty` can be set after the script has loaded,
  // as long as that is before `viaEmpty` is called.
  lua_setglobal(l, "empty");
  auto count = runtime::makeArray({Dynamic(double(kCalls))});
  song.host->call("viaPaths", count.get());
  Clock::duration paths{}, empty{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    // One host call covers the whole Lua loop, so its own cost is spread over 20,000 property
    // calls; the baseline goes through the same `call`.
    song.host->call("viaPaths", count.get());
    paths += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    song.host->call("viaEmpty", count.get());
    empty += Clock::now() - start;
  }
  // The last pass writes i = 10000, so `x` equals `kCalls` only if `setProperty` reached the
  // sprite; otherwise the run is reported as an error.
  if (song.sprite->x != kCalls) state.SkipWithError("the path did not write the sprite");
  state.counters["ratio"] = seconds(paths) / seconds(empty);
  // Each pass makes two calls, one write and one read, so 5 iterations divide by 5 * 10000 * 2 =
  // 100000.
  state.counters["allocs/call"] = double(counted) / (double(state.iterations()) * kCalls * 2);
}

BENCHMARK(HookCallAgainstBarePcall)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyPathsAgainstEmptyCFunction)->Unit(benchmark::kMillisecond);

}  // namespace
