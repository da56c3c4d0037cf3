/*
 * Checks how a tilemap turns the filled neighbours of a cell into a tile number, from the mask
 * table through whole maps to single edits. `tiled()` loads a map with a scheme, after which
 * `_data` holds 0 for empty cells and the chosen tile for the others. `setTileByIndex()` then
 * re-tiles the block around the changed cell, and TestTilemap lists the refreshed cells in
 * `updatedTiles`.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/tile/FlxBaseTilemap.h"
#include "flixel/tile/TileTestSupport.h"

namespace {

using flixel::tile::FlxBaseTilemap;
using flixel::tile::FlxTilemapAutoTiling;
using runtime::make;
using testsupport::TestTilemap;
using tiletest::Cells;
using tiletest::errorOf;

// The height is the cell count divided by `width`, so the count has to be a multiple of it or the
// last partial row is dropped.
runtime::Ref<TestTilemap> tiled(const Cells& cells, int32_t width, FlxTilemapAutoTiling mode) {
  auto map = make<TestTilemap>();
  map->loadMapFromArray(cells, width, int32_t(cells.size()) / width, {}, 0, 0, mode);
  return map;
}

TEST(FlxBaseTilemapAutoTile, OffsetTableGivesEveryValidMaskItsRank) {
  const Cells& table = FlxBaseTilemap::offsetAutoTile;
  ASSERT_EQ(table.size(), 256u);
  const Cells valid{0,   1,   4,   5,   7,   16,  17,  20,  21,  23,  28,  29,  31,  64,  65,  68,
                    69,  71,  80,  81,  84,  85,  87,  92,  93,  95,  112, 113, 116, 117, 119, 124,
                    125, 127, 193, 197, 199, 209, 213, 215, 221, 223, 241, 245, 247, 253, 255};
  ASSERT_EQ(valid.size(), 47u);
  // The table stores the mask minus its rank, so `mask - table[mask] + 1` yields tiles 1 to 47
  // without gaps. Mask 16 has rank 5: 16 - 11 + 1 = 6. Mask 255 has rank 46: 255 - 209 + 1 = 47.
  for (size_t r = 0; r < valid.size(); ++r)
    EXPECT_EQ(valid[r] - table[size_t(valid[r])] + 1, int32_t(r) + 1) << "mask " << valid[r];
  for (int32_t mask = 0; mask < 256; ++mask) {
    if (std::find(valid.begin(), valid.end(), mask) == valid.end()) {
      EXPECT_EQ(table[size_t(mask)], 0) << mask;
    }
  }
  EXPECT_EQ(table[4], 2);
  EXPECT_EQ(table[7], 3);
  EXPECT_EQ(table[16], 11);
  EXPECT_EQ(table[255], 209);
}

TEST(FlxBaseTilemapAutoTile, SchemesPickTheTileOfEachArrangement) {
  struct Case {
    const char* name;
    FlxTilemapAutoTiling mode;
    Cells cells;
    int32_t width;
    Cells tiles;
  };
  // AUTO adds to 1 the weights of the filled neighbours: 1 above, 2 right, 4 below, 8 left, with
  // cells outside the map counted as filled. In the row {1, 1, 0} the second cell lacks its right
  // neighbour, hence 16 - 2 = 14. ALT starts from the same sum and has separate tiles for an open
  // corner.
  const auto AUTO = FlxTilemapAutoTiling::AUTO, ALT = FlxTilemapAutoTiling::ALT,
             FULL = FlxTilemapAutoTiling::FULL;
  const Case cases[] = {
      {"AUTO, a lone cell walled in by the border", AUTO, {1}, 1, {16}},
      {"AUTO, only the centre", AUTO, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"AUTO, a row", AUTO, {1, 1, 0}, 3, {16, 14, 0}},
      {"ALT, open top-left corner", ALT, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 3, {0, 8, 16, 15, 3, 16, 16, 16, 16}},
      {"ALT, the last open corner wins", ALT, {0, 1, 0, 1, 1, 1, 0, 1, 1}, 3, {0, 6, 0, 11, 5, 15, 0, 8, 16}},
      {"FULL, all filled", FULL, Cells(9, 1), 3, Cells(9, 47)},
      {"FULL, a lone cell", FULL, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"FULL, up and right without up-right",
       FULL,
       {0, 1, 0, 0, 1, 1, 0, 0, 0},
       3,
       {0, 7, 0, 0, 4, 16, 0, 0, 0}},
  };
  // FULL goes through the table. In the last case the centre has only its upper (1) and right (4)
  // neighbours, so mask 5 with rank 3 gives tile 4.
  for (const Case& c : cases) EXPECT_EQ(tiled(c.cells, c.width, c.mode)->_data, c.tiles) << c.name;
}

TEST(FlxBaseTilemapAutoTile, NegativeCellIsTiledButLooksEmptyToItsNeighbours) {
  auto map = tiled({1, 1, 1}, 3, FlxTilemapAutoTiling::AUTO);
  map->setTileByIndex(1, -5, false);
  // Seen from cell 0 a negative value is empty, giving 14. When the cell itself is re-tiled, only
  // 0 counts as empty, so -5 becomes 16.
  map->autoTile(0);
  EXPECT_EQ(map->_data[0], 14) << "right neighbour seen as empty";
  map->autoTile(1);
  EXPECT_EQ(map->_data[1], 16) << "re-tiled as a filled cell";
  map->_data[1] = 0;
  map->autoTile(1);
  EXPECT_EQ(map->_data[1], 0) << "an empty cell is left alone";
}

TEST(FlxBaseTilemapAutoTile, ChangedCellRetilesItsBlockWithoutWrapping) {
  struct Case {
    int32_t mapIndex;
    Cells refreshed;
  };
  // A 4 x 3 map: index 4 is column 0 of row 1, index 11 the last cell.
  const Case cases[] = {
      {5, {0, 1, 2, 4, 5, 6, 8, 9, 10}},
      {4, {0, 1, 4, 5, 8, 9}},
      {3, {2, 3, 6, 7}},
      {11, {6, 7, 10, 11}},
  };
  for (const Case& c : cases) {
    auto map = tiled(Cells(12, 1), 4, FlxTilemapAutoTiling::AUTO);
    // Loading may already have refreshed cells. The comparison below also fixes the order, row by
    // row. Index 3 ends its row, so 4 and 8, which plain index arithmetic would add, must be
    // absent.
    map->updatedTiles.clear();
    EXPECT_TRUE(map->setTileByIndex(c.mapIndex, 0));
    EXPECT_EQ(map->updatedTiles, c.refreshed) << c.mapIndex;
  }
  // The changed cell is re-tiled only when it still holds a tile.
  auto map = tiled(Cells(12, 1), 4, FlxTilemapAutoTiling::AUTO);
  map->setTileByIndex(5, 0);
  EXPECT_EQ(map->_data[5], 0);
  EXPECT_EQ(map->_data[1], 12) << "lost its neighbour below";
}

TEST(FlxBaseTilemapAutoTile, BareBaseStopsAtTheFirstRefresh) {
  auto map = make<FlxBaseTilemap>();
  // The fields are filled in by hand, just enough for `updateTileWithAutoTile()` to run on the
  // base class.
  map->_data = {1, 1};
  map->widthInTiles = 2;
  map->heightInTiles = 1;
  map->totalTiles = 2;
  map->autoTiling = FlxTilemapAutoTiling::AUTO;
  EXPECT_EQ(errorOf([&] { map->updateTileWithAutoTile(1); }), "updateTile must be implemented");
  EXPECT_EQ(map->_data, (Cells{16, 1})) << "the first cell was re-tiled before the refresh failed";

  // With no columns, finding a cell's column is a modulo by zero, which has to surface as a
  // runtime error from each of these entries.
  map->widthInTiles = 0;
  for (auto& step : std::vector<std::function<void()>>{
           [&] { map->autoTile(0); }, [&] { map->autoTileFull(0); }, [&] { map->updateTileWithAutoTile(0); }})
    EXPECT_EQ(errorOf(step), "Mod by 0 Error.");
}

}  // namespace
