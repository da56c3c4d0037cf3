// Bitmap utilities against a plain pixel copy of the same size: rotating a
// 64 x 64 brush into 16 frames, and a full-screen gradient.
#include <benchmark/benchmark.h>

#include "flixel/util/FlxBitmapDataUtil.h"
#include "flixel/util/FlxGradient.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace {

using platform::display::BitmapData;

// Both bitmaps are made before the loop, so only the copy is timed, into the same target each
// pass.
void copyBaseline(benchmark::State& state, int width, int height) {
  auto source = runtime::make<BitmapData>(width, height, true, 0xFF336699u);
  auto target = runtime::make<BitmapData>(width, height, true, 0u);
  platform::geom::Rectangle all(0, 0, width, height);
  platform::geom::Point origin(0, 0);
  for (auto _ : state) {
    target->copyPixels(*source, all, origin);
    benchmark::DoNotOptimize(target->data());
  }
}

// 16 rotations of 64 x 64 fill a 4 x 4 grid of cells.
void RotationsCopyBaseline(benchmark::State& state) { copyBaseline(state, 256, 256); }

void GenerateRotations(benchmark::State& state) {
  auto brush = runtime::make<BitmapData>(64, 64, true, 0u);
  // Centred in the brush, with its corners about 28.8 pixels from the middle (the root of 16 * 16
  // + 24 * 24). That is under 32, so the shape fits a 64 x 64 cell at any angle. Being taller than
  // wide, it looks different after a quarter turn.
  brush->fillRect(platform::geom::Rectangle(16, 8, 32, 48), 0xFFFF8800u);
  // Producing the result is timed along with the rotation, whereas the baseline writes into a
  // bitmap it already has.
  for (auto _ : state) benchmark::DoNotOptimize(flixel::util::FlxBitmapDataUtil::generateRotations(*brush, 16));
}

void GradientCopyBaseline(benchmark::State& state) { copyBaseline(state, 1280, 720); }

// Three opaque colours, black to red to blue, give two blends across the 921,600 pixels that the
// baseline copies.
void Gradient(benchmark::State& state) {
  flixel::util::FlxGradient::Colors colors = {flixel::util::FlxColor(0xFF000000u), flixel::util::FlxColor(0xFFFF0000u),
                                               flixel::util::FlxColor(0xFF0000FFu)};
  for (auto _ : state) benchmark::DoNotOptimize(flixel::util::FlxGradient::createGradientBitmapData(1280, 720, colors));
}

// Each baseline is registered just ahead of the benchmark it is compared with, so their results
// are listed next to each other.
BENCHMARK(RotationsCopyBaseline);
BENCHMARK(GenerateRotations);
BENCHMARK(GradientCopyBaseline);
BENCHMARK(Gradient);

}  // namespace
