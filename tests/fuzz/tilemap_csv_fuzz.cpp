// Any text as a tilemap's comma-separated grid, under the auto-tiling mode
// the first byte picks: the load either throws runtime::Error or gives a
// grid of width x height cells, none negative, each auto-tiled into its
// scheme's range; every query and change then stays inside the grid.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../support/TestTilemap.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using flixel::tile::FlxTilemapAutoTiling;
  // Text is always the map itself, never an asset key.
  static const bool isolated = [] {
    flixel::FlxG::assets->exists =
        [](const std::string&, std::optional<flixel::system::frontEnds::FlxAssetType>) { return false; };
    return true;
  }();
  (void)isolated;
  if (size == 0) return 0;
  const auto mode = static_cast<FlxTilemapAutoTiling>(data[0] % 4);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto map = runtime::make<testsupport::TestTilemap>();
  try {
    map->loadMapFromCSV(text, {}, 0, 0, mode);
  } catch (const runtime::Error&) {
    if (map->_data.size() > size_t(map->widthInTiles) * size_t(map->heightInTiles)) std::abort();
    return 0;
  }
  const int32_t highest = mode == FlxTilemapAutoTiling::FULL  ? 47
                          : mode == FlxTilemapAutoTiling::OFF ? INT32_MAX
                                                              : 16;
  if (map->_data.size() != size_t(map->widthInTiles) * size_t(map->heightInTiles)) std::abort();
  if (map->totalTiles != int32_t(map->_data.size())) std::abort();
  for (int32_t cell : map->_data)
    if (cell < 0 || cell > highest) std::abort();
  const int32_t width = map->widthInTiles, height = map->heightInTiles;
  for (int32_t row = -1; row <= height; ++row) {
    for (int32_t column = -1; column <= width; ++column) {
      const bool inside = row >= 0 && row < height && column >= 0 && column < width;
      const int32_t expected = inside ? map->_data[size_t(row) * size_t(width) + size_t(column)] : -1;
      if (map->getTile(column, row) != expected) std::abort();
    }
  }
  if (map->totalTiles > 0) {
    map->setTileByIndex(map->totalTiles / 2, 1);
    map->setTileByIndex(0, 0);
  }
  return 0;
}
