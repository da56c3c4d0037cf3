// The Lua functions a script's frame hook calls most, each against a
// baseline in the same run: an "onUpdate" reading a control, the mouse on
// the HUD camera and a tagged sound's time (and the song position and
// score where the game offers them) against the same hook calling an empty
// C function as often, with heap allocations per frame once warm; and
// 1,000 sounds played under one tag against 1,000 untagged ones, with the
// size of the sound list each leaves.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/audio/OggEncoder.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/PlayState.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using runtime::Dynamic;
using tempra::data::scripts::TempraLua;

constexpr int kFrames = 2000;
constexpr int kSounds = 1000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int emptyFunction(lua_State*) { return 0; }

// A content root of its own with one script and one short sound, and a
// running song with its cameras and the player's controls, on the silent
// audio backend.
class Song {
 public:
  explicit Song(const std::string& script) {
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "lua-sound-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root_);
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::filesystem::create_directories(root_ + "/scripts");
    std::ofstream(root_ + "/scripts/bench.lua") << script;
    std::filesystem::create_directories(root_ + "/assets/shared/sounds");
    const std::vector<uint8_t> bytes =
        platform::audio::OggEncoder::encode(std::vector<float>(22050), 1, 22050, {}, 0.1f);
    std::ofstream(root_ + "/assets/shared/sounds/s.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    game_ = runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState{}, 60, 60, true, false);
    // Each song starts with an empty sound list.
    flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
    tempra::backend::PlayerSettings::init();
    state = runtime::make<tempra::states::PlayState>();
    state->camGame = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
    state->camHUD = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
    tempra::states::PlayState::instance = state;
    game_->_state = runtime::Ref<flixel::FlxState>(state.get());
    host = runtime::make<TempraLua>("scripts/bench.lua");
  }
  ~Song() {
    host->stop();
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* sound = dynamic_cast<flixel::sound::FlxSound*>(member.get())) sound->stop();
    game_->_state = nullptr;
    tempra::states::PlayState::instance = nullptr;
    tempra::backend::PlayerSettings::reset();
    std::filesystem::remove_all(root_);
  }

  runtime::Ref<tempra::states::PlayState> state;
  runtime::Ref<TempraLua> host;

 private:
  std::string root_;
  runtime::Ref<flixel::FlxGame> game_;
};

// The song position and the score join the hook once the game offers them.
constexpr const char* kFrameScript = R"(
  local position, score = getSongPosition, getScore
  function onUpdate(elapsed)
    if position then position() end
    if score then score() end
    keyPressed('left')
    getMouseX('hud')
    getSoundTime('t')
  end
  function onlyKey() keyPressed('left') end
  function onlyMouse() getMouseX('hud') end
  function onlySound() getSoundTime('t') end
  function emptyUpdate(elapsed)
    if position then empty() end
    if score then empty() end
    empty('left')
    empty('hud')
    empty('t')
  end
)";

void FrameReadsAgainstEmptyCalls(benchmark::State& state) {
  Song song(kFrameScript);
  lua_State* l = song.host->lua;
  lua_pushcfunction(l, &emptyFunction);
  lua_setglobal(l, "empty");
  lua_getglobal(l, "playSound");
  lua_pushstring(l, "s");
  lua_pushnumber(l, 1);
  lua_pushstring(l, "t");
  lua_call(l, 3, 0);
  // Kept paused: the audio device's own thread, which feeds a playing
  // sound, would count among the allocations.
  lua_getglobal(l, "pauseSound");
  lua_pushstring(l, "t");
  lua_call(l, 1, 0);
  auto args = runtime::makeArray({Dynamic(0.016)});
  for (const char* hook : {"onUpdate", "emptyUpdate", "onlyKey", "onlyMouse", "onlySound"})
    for (int i = 0; i < 100; ++i) song.host->call(hook, args.get());
  Clock::duration reads{}, empty{};
  long counted = 0, countedEmpty = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(song.host->call("onUpdate", args.get()));
    reads += Clock::now() - start;
    counted += allocations.load() - before;
    const long beforeEmpty = allocations.load();
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(song.host->call("emptyUpdate", args.get()));
    empty += Clock::now() - start;
    countedEmpty += allocations.load() - beforeEmpty;
  }
  if (!song.state->modchartSounds->exists(Dynamic("t"))) state.SkipWithError("the tagged sound was not kept");
  state.counters["ratio"] = seconds(reads) / seconds(empty);
  state.counters["allocs/frame"] = double(counted) / (double(state.iterations()) * kFrames);
  // The same count while the empty hook runs: what other threads allocate.
  state.counters["allocs/empty frame"] = double(countedEmpty) / (double(state.iterations()) * kFrames);
  // Which read allocates, when one does.
  for (const char* hook : {"onlyKey", "onlyMouse", "onlySound"}) {
    const long before = allocations.load();
    for (int i = 0; i < kFrames; ++i) song.host->call(hook, args.get());
    state.counters[std::string("allocs/") + hook] = double(allocations.load() - before) / kFrames;
  }
}

// The list only grows: a sound that is stopped is taken again by the next
// one played. So the growth of each batch, the largest over the runs, says
// how many sounds it needed.
void TaggedSoundsAgainstUntagged(benchmark::State& state) {
  Song song(
      "function tagged(n) for i = 1, n do playSound('s', 1, 't') end end\n"
      "function untagged(n) for i = 1, n do playSound('s', 1) end end");
  auto count = runtime::makeArray({Dynamic(double(kSounds))});
  const auto listed = [] { return flixel::FlxG::sound->list->members.size(); };
  Clock::duration tagged{}, untagged{};
  size_t taggedGrowth = 0, untaggedGrowth = 0;
  for (auto _ : state) {
    size_t before = listed();
    auto start = Clock::now();
    song.host->call("tagged", count.get());
    tagged += Clock::now() - start;
    taggedGrowth = std::max(taggedGrowth, listed() - before);
    before = listed();
    start = Clock::now();
    song.host->call("untagged", count.get());
    untagged += Clock::now() - start;
    untaggedGrowth = std::max(untaggedGrowth, listed() - before);
    state.PauseTiming();
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* sound = dynamic_cast<flixel::sound::FlxSound*>(member.get())) sound->stop();
    state.ResumeTiming();
  }
  state.counters["ratio"] = seconds(tagged) / seconds(untagged);
  state.counters["sounds/tagged batch"] = double(taggedGrowth);
  state.counters["sounds/untagged batch"] = double(untaggedGrowth);
}

BENCHMARK(FrameReadsAgainstEmptyCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(TaggedSoundsAgainstUntagged)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
