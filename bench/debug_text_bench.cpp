// One frame of the gameplay state's script output with 20 lines in their
// last second, each fading (its alpha set from the time it has left) in
// its group's update, against the same 20 texts updated without the
// countdown; reported as time per line, the ratio of the two, and heap
// allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "support/AllocationCounter.h"
#include "tempra/data/scripts/DebugLuaText.h"

namespace {

using bench::allocations;
using tempra::data::scripts::DebugLuaText;
constexpr int kLines = 20;
constexpr double kElapsed = 1.0 / 240;

struct Output {
  runtime::Ref<flixel::group::FlxTypedGroup> lines = runtime::make<flixel::group::FlxTypedGroup>();
  runtime::Ref<flixel::group::FlxTypedGroup> plain = runtime::make<flixel::group::FlxTypedGroup>();
  std::vector<DebugLuaText*> fading;

  Output() {
    for (int i = 0; i < kLines; ++i) {
      const std::string text = "onUpdate: script line " + std::to_string(i);
      auto line = runtime::make<DebugLuaText>(text, lines.get(), 0xFFFFFF00u);
      lines->add(line.get());
      fading.push_back(line.get());
      plain->add(runtime::make<flixel::text::FlxText>(10, 10, 0, text, 16).get());
    }
    rearm();
  }
  // Back into the last second, spread over it, so no line ever leaves.
  void rearm() {
    for (int i = 0; i < kLines; ++i) fading[size_t(i)]->disableTime = 0.99 - 0.02 * i;
  }
  void fadingFrame() {
    if (fading.back()->disableTime < 2 * kElapsed) rearm();
    lines->update(kElapsed);
  }
  void plainFrame() { plain->update(kElapsed); }
};

template <class F>
double secondsOf(F f, Output& output) {
  const auto start = std::chrono::steady_clock::now();
  (output.*f)();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FadingDebugLinesAgainstPlainTexts(benchmark::State& state) {
  Output output;
  output.fadingFrame();
  output.plainFrame();
  long allocated = 0;
  double fadingSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    const long before = allocations;
    fadingSeconds += secondsOf(&Output::fadingFrame, output);
    allocated += allocations - before;
    plainSeconds += secondsOf(&Output::plainFrame, output);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fading ns/line"] = fadingSeconds / frames / kLines * 1e9;
  state.counters["plain ns/line"] = plainSeconds / frames / kLines * 1e9;
  state.counters["ratio"] = plainSeconds > 0 ? fadingSeconds / plainSeconds : 0;
  state.counters["allocs/frame"] = static_cast<double>(allocated) / frames;
  if (allocated != 0) state.SkipWithError("the fading lines allocated");
}
BENCHMARK(BM_FadingDebugLinesAgainstPlainTexts);

}  // namespace
