// Script objects kept under one tag, counted after a long run, each timed
// against a baseline in the same run:
// - 1,000 `makeLuaSprite` calls under one tag with one image, each new
//   sprite shown: one sprite stays alive and on the screen, the image is
//   cached once, and every replaced sprite has been destroyed. Baseline: the
//   same number of calls into the script that make nothing.
// - 600 frames, each restarting `doTweenX` under one tag and then stepping
//   the tween manager: one tween is left in the manager. Baseline: 600
//   frames stepping one tween that runs throughout.
// The counts are printed as counters; a wrong count fails the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/PlayState.h"

namespace {

using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::TempraLua;

constexpr int kMakes = 1000;
constexpr int kFrames = 600;

// A wrong count ends the program with a failure once the report is out.
bool countsWrong = false;
void failOnWrongCounts() {
  if (countsWrong) std::_Exit(1);
}
void expectCount(benchmark::State& state, const char* what, double got, double wanted) {
  if (got == wanted) return;
  std::fprintf(stderr, "%s: %g, expected %g\n", what, got, wanted);
  countsWrong = true;
  state.SkipWithError(what);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A content root of its own with one image and one script, and a running
// song on fresh tween and graphic caches.
class Song {
 public:
  explicit Song(const std::string& script) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lua-tags-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root_);
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::filesystem::create_directories(root_ + "/scripts");
    std::filesystem::create_directories(root_ + "/assets/shared/images");
    platform::image::Image image{32, 32, std::vector<uint32_t>(32 * 32, 0xFF3080C0)};
    platform::image::PngCodec::save(image, root_ + "/assets/shared/images/box.png");
    std::ofstream(root_ + "/scripts/bench.lua") << script;
    game_ = runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState{}, 60, 60, true, false);
    flixel::FlxG::bitmap->clearCache();
    flixel::tweens::FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
    state = runtime::make<tempra::states::PlayState>();
    tempra::states::PlayState::instance = state;
    game_->_state = runtime::Ref<flixel::FlxState>(state.get());
    host = runtime::make<TempraLua>("scripts/bench.lua");
  }
  ~Song() {
    host->stop();
    game_->_state = nullptr;
    tempra::states::PlayState::instance = nullptr;
    flixel::FlxG::bitmap->clearCache();
    std::filesystem::remove_all(root_);
  }

  int graphicsOf(const std::string& name) const {
    int count = 0;
    if (flixel::FlxG::bitmap->_cache)
      for (const auto& [key, graphic] : *flixel::FlxG::bitmap->_cache)
        count += key.find(name) != std::string::npos;
    return count;
  }
  int spritesOnScreen() const {
    int count = 0;
    for (const auto& member : state->members) count += dynamic_cast<ModchartSprite*>(member.get()) != nullptr;
    return count;
  }

  runtime::Ref<tempra::states::PlayState> state;
  runtime::Ref<TempraLua> host;

 private:
  std::string root_;
  runtime::Ref<flixel::FlxGame> game_;
};

void MakeLuaSpriteUnderOneTagAgainstEmptyCalls(benchmark::State& state) {
  Song song(
      "function makeOne(i) makeLuaSprite('box', 'box', i, 0); addLuaSprite('box', true) end "
      "function nothing(i) end");
  Clock::duration making{}, empty{};
  for (auto _ : state) {
    std::vector<runtime::Ref<ModchartSprite>> made;
    made.reserve(kMakes);
    auto start = Clock::now();
    for (int i = 0; i < kMakes; ++i) {
      auto index = runtime::makeArray({Dynamic(i)});
      song.host->call("makeOne", index.get());
      made.emplace_back(song.state->modchartSprites->get(Dynamic("box")).as<ModchartSprite>());
    }
    making += Clock::now() - start;
    start = Clock::now();
    for (int i = 0; i < kMakes; ++i) {
      auto index = runtime::makeArray({Dynamic(i)});
      song.host->call("nothing", index.get());
    }
    empty += Clock::now() - start;

    const int tagged = int(song.state->modchartSprites->entries.size());
    int destroyed = 0;
    for (size_t i = 0; i + 1 < made.size(); ++i)
      destroyed += made[i] && !made[i]->alive && made[i]->animation == nullptr;
    const bool lastLive = !made.empty() && made.back() && made.back()->alive && made.back()->animation;
    state.counters["tagged sprites"] = tagged;
    state.counters["sprites on screen"] = song.spritesOnScreen();
    state.counters["cached graphics"] = song.graphicsOf("box.png");
    state.counters["replaced destroyed"] = destroyed;
    expectCount(state, "tagged sprites", tagged, 1);
    expectCount(state, "sprites on screen", song.spritesOnScreen(), 1);
    expectCount(state, "the last sprite alive", lastLive, 1);
    expectCount(state, "cached graphics", song.graphicsOf("box.png"), 1);
    expectCount(state, "replaced sprites destroyed", destroyed, kMakes - 1);
  }
  state.counters["ratio"] = seconds(making) / seconds(empty);
}

void RestartedTweenUnderOneTagAgainstOneRunningTween(benchmark::State& state) {
  Song song(
      "function restart(i) doTweenX('slide', 'box', 500 + i, 1, 'quadOut') end "
      "function onCreate() makeLuaSprite('box', 'box', 0, 0) end");
  song.host->call("onCreate");
  auto* manager = flixel::tweens::FlxTween::globalManager.get();
  Clock::duration restarting{}, running{};
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      auto index = runtime::makeArray({Dynamic(i)});
      song.host->call("restart", index.get());
      manager->update(1.0 / 60);
    }
    restarting += Clock::now() - start;
    const size_t left = manager->tweens().size();
    const int tagged = int(song.state->modchartTweens->entries.size());
    state.counters["tweens in the manager"] = double(left);
    state.counters["tagged tweens"] = tagged;
    expectCount(state, "tweens in the manager", double(left), 1);
    expectCount(state, "tagged tweens", tagged, 1);

    manager->clear();
    song.state->modchartTweens->clear();
    auto* box = song.state->modchartSprites->get(Dynamic("box")).as<ModchartSprite>();
    auto values = runtime::makeAnon({{runtime::Symbol("x"), Dynamic(500)}});
    flixel::tweens::FlxTween::tween(Dynamic(static_cast<runtime::Object*>(box)), Dynamic(values), kFrames);
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) manager->update(1.0 / 60);
    running += Clock::now() - start;
    manager->clear();
  }
  state.counters["ratio"] = seconds(restarting) / seconds(running);
}

BENCHMARK(MakeLuaSpriteUnderOneTagAgainstEmptyCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(RestartedTweenUnderOneTagAgainstOneRunningTween)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const int registered = std::atexit(failOnWrongCounts);

}  // namespace
