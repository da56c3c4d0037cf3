// Packing 1,000 images of mixed sizes into a runtime atlas in one batch,
// timed against sorting the same images the way the batch orders them (the
// ratio shows what the best-fit search and the growth cost on top of the
// sort), with the packing density: the images' area over the atlas area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "flixel/graphics/atlas/FlxAtlas.h"
#include "flixel/math/FlxPoint.h"
#include "platform/display/BitmapData.h"

namespace {

using flixel::graphics::atlas::FlxAtlas;
using platform::display::BitmapData;

constexpr int kImages = 1000;

struct Images {
  std::vector<runtime::Ref<BitmapData>> bitmaps;
  std::vector<std::string> keys;
  int64_t area = 0;
  Images() {
    uint32_t seed = 12345;
    auto next = [&seed](int lo, int hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + int((seed >> 8) % uint32_t(hi - lo + 1));
    };
    for (int i = 0; i < kImages; ++i) {
      // Mostly small icons and glyphs, some wide bars and tall strips.
      int kind = next(0, 9);
      int w = kind < 6 ? next(4, 32) : kind < 8 ? next(40, 120) : next(4, 16);
      int h = kind < 6 ? next(4, 32) : kind < 8 ? next(4, 16) : next(40, 120);
      bitmaps.push_back(runtime::make<BitmapData>(w, h, true, 0xFF808080u));
      keys.push_back("image" + std::to_string(i));
      area += int64_t(w) * h;
    }
  }
};

const Images& images() {
  static const Images all;
  return all;
}

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void packOnce(bool rotate, double& packSeconds, double& sortSeconds, double& density, int& placed) {
  const Images& all = images();
  std::vector<FlxAtlas::QueueEntry> entries;
  for (int i = 0; i < kImages; ++i) entries.push_back({all.bitmaps[size_t(i)], all.keys[size_t(i)]});
  auto start = std::chrono::steady_clock::now();
  std::stable_sort(entries.begin(), entries.end(), [rotate](const auto& a, const auto& b) {
    return FlxAtlas::bitmapSorter(a, b, rotate) < 0;
  });
  benchmark::DoNotOptimize(entries.data());
  sortSeconds += seconds(start);

  runtime::Ref<FlxAtlas> atlas = runtime::make<FlxAtlas>(
      "bench-atlas", false, 1, rotate, flixel::math::FlxPoint(), flixel::math::FlxPoint::get(8192, 8192));
  start = std::chrono::steady_clock::now();
  atlas->addNodes(all.bitmaps, all.keys);
  packSeconds += seconds(start);
  placed = int(atlas->nodes->size());
  density = double(all.area) / (double(atlas->get_width()) * atlas->get_height());
  atlas->destroy();
}

void BM_PackAgainstSort(benchmark::State& state) {
  const bool rotate = state.range(0) != 0;
  images();
  double packSeconds = 0, sortSeconds = 0, density = 0;
  int placed = 0;
  for (auto _ : state) packOnce(rotate, packSeconds, sortSeconds, density, placed);
  const double runs = double(state.iterations());
  state.counters["pack us"] = packSeconds / runs * 1e6;
  state.counters["sort us"] = sortSeconds / runs * 1e6;
  state.counters["ratio"] = sortSeconds > 0 ? packSeconds / sortSeconds : 0;
  state.counters["density"] = density;
  state.counters["placed"] = placed;
  if (placed != kImages) state.SkipWithError("not every image was placed");
}
BENCHMARK(BM_PackAgainstSort)->Arg(0)->Arg(1)->ArgName("rotation")->Unit(benchmark::kMillisecond);

}  // namespace
