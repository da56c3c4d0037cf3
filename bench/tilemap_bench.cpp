// Tilemap work that must grow with the map and no faster: reading a grid
// of comma-separated text (1000 x 1000 cells against 500 x 500, ratio near
// 4), a 47-tile auto-tiling pass against a plain copy of the same cells,
// and a path search over an open 128 x 128 map against 64 x 64 (near 4, not
// 16: whether a tile was searched is one bit, not a scan of the list).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "../tests/support/TestTilemap.h"
#include "flixel/FlxG.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/path/FlxTypedPathfinderData.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::TestTilemap;

// Rows of one-digit cells with commas between them and a newline after each row, the last
// included.
std::string gridText(int side) {
  std::string text;
  // The exact size: a row has side digits, side - 1 commas and a newline, so side 500 gives
  // 500,000 characters and the text need not regrow.
  text.reserve(size_t(side) * size_t(side) * 2);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (column > 0) text += ',';
      // Row 1, column 2 gives 7 + 6 = 13, so the digit 3. The remainder keeps each cell to one
      // character, which the size reserved above counts on.
      text += char('0' + (row * 7 + column * 3) % 10);
    }
    text += '\n';
  }
  return text;
}

// Wall time of a single call. What f returns is dropped, so a result that must not be optimised
// away has to go through DoNotOptimize inside f.
template <class F>
double secondsOf(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_CsvLoadOfAMillionCellsAgainstAQuarter(benchmark::State& state) {
  // Map text is never an asset key here.
  flixel::FlxG::assets->exists = [](const std::string&, flixel::system::frontEnds::AssetFrontEnd::TypeArg) {
    return false;
  };
  const std::string large = gridText(1000), small = gridText(500);
  double largeSeconds = 0, smallSeconds = 0;
  for (auto _ : state) {
    // A new map each time round, made outside the timed calls, so the large load never starts from
    // cells an earlier iteration left.
    auto map = runtime::make<TestTilemap>();
    largeSeconds += secondsOf([&] { map->loadMapFromCSV(large, {}); });
    smallSeconds += secondsOf([&] { map->loadMapFromCSV(small, {}); });
    benchmark::DoNotOptimize(map->_data.data());
  }
  const double n = double(state.iterations());
  state.counters["large_ms"] = largeSeconds / n * 1e3;
  state.counters["small_ms"] = smallSeconds / n * 1e3;
  state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_CsvLoadOfAMillionCellsAgainstAQuarter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FullAutoTilingAgainstACopy(benchmark::State& state) {
  auto map = runtime::make<TestTilemap>();
  std::vector<int32_t> cells(1000 * 1000);
  // A fixed pattern, the same in every run. With a 64-bit size_t, cells 0, 1 and 2 come out as 0
  // and cell 3 as 1 (62213338 leaves 1 when divided by 3).
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = (i * 2654435761u >> 7) % 3 == 0 ? 0 : 1;
  map->loadMapFromArray(cells, 1000, 1000, {});
  map->autoTiling = flixel::tile::FlxTilemapAutoTiling::FULL;
  double tiling = 0, copying = 0;
  for (auto _ : state) {
    // The raw 0 and 1 cells go back in before the clock starts, so a pass never works on the
    // output of the one before.
    map->_data = cells;
    tiling += secondsOf([&] { map->applyAutoTile(); });
    // Empty each time, so the copy's time includes allocating room for a million 4-byte cells.
    std::vector<int32_t> copy;
    copying += secondsOf([&] { copy = cells; });
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(map->_data.data());
  }
  const double n = double(state.iterations());
  state.counters["full_ms"] = tiling / n * 1e3;
  state.counters["copy_ms"] = copying / n * 1e3;
  state.counters["ratio"] = tiling / copying;
}
BENCHMARK(BM_FullAutoTilingAgainstACopy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchOf128SquareAgainst64Square(benchmark::State& state) {
  auto open = [](int side) {
    auto map = runtime::make<TestTilemap>();
    map->loadMapFromArray(std::vector<int32_t>(size_t(side) * size_t(side), 0), side, side, {});
    return map;
  };
  auto large = open(128), small = open(64);
  auto finder = runtime::make<flixel::path::FlxDiagonalPathfinder>(
      flixel::path::FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST);
  double largeSeconds = 0, smallSeconds = 0;
  for (auto _ : state) {
    // From the first cell to the last, corner to corner: index 16383 here and 4095 below, over
    // four times as many tiles.
    largeSeconds +=
        secondsOf([&] { benchmark::DoNotOptimize(finder->computePathData(large.get(), 0, 128 * 128 - 1)); });
    smallSeconds +=
        secondsOf([&] { benchmark::DoNotOptimize(finder->computePathData(small.get(), 0, 64 * 64 - 1)); });
  }
  const double n = double(state.iterations());
  state.counters["large_ms"] = largeSeconds / n * 1e3;
  state.counters["small_ms"] = smallSeconds / n * 1e3;
  state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_SearchOf128SquareAgainst64Square)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
