// Twenty script debug lines fading out, updated once a frame, against the
// same twenty lines before their last second (no fade) in the same run:
// ratio, and heap allocations per frame of the fading lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "support/AllocationCounter.h"
#include "tempra/data/scripts/DebugLuaText.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using tempra::data::scripts::DebugLuaText;

constexpr int kLines = 20;
constexpr int kFrames = 1000;
constexpr double kFrame = 1.0 / 60;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<runtime::Ref<DebugLuaText>> lines(flixel::group::FlxTypedGroup* group) {
  std::vector<runtime::Ref<DebugLuaText>> out;
  for (int i = 0; i < kLines; ++i) {
    out.push_back(runtime::make<DebugLuaText>("line " + std::to_string(i), group, 0xFFFF0000u));
    group->add(out.back().get());
  }
  return out;
}

// One frame; each line's time is set first so it never runs out.
void frame(std::vector<runtime::Ref<DebugLuaText>>& all, double timeLeft) {
  for (auto& line : all) {
    line->disableTime = timeLeft;
    line->update(kFrame);
  }
}

void FadingDebugLinesAgainstSteadyOnes(benchmark::State& state) {
  auto group = runtime::make<flixel::group::FlxTypedGroup>();
  auto all = lines(group.get());
  frame(all, 0.9);
  Clock::duration fading{}, steady{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) frame(all, 0.9 - (f % 50) * 0.01);
    fading += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int f = 0; f < kFrames; ++f) frame(all, 5.0);
    steady += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(fading) / seconds(steady);
  state.counters["allocs/frame"] = double(counted) / (double(state.iterations()) * kFrames);
}

}  // namespace

BENCHMARK(FadingDebugLinesAgainstSteadyOnes)->Unit(benchmark::kMillisecond);
