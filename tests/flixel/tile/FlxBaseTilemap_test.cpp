/*
 * Checks how a tilemap turns text, images and arrays into a grid of cells, and how reads, writes
 * and script access behave at the edges of that grid. Most tests drive TestTilemap, whose log of
 * calls and count of redraw requests show what the base asked of it; the bare base is used where a
 * step left to subclasses must raise. Results are read straight from public members such as _data
 * and widthInTiles. errorOf turns a raised runtime error into text, so a test can check the
 * message and then the state that was left behind. Tests that load by asset key share a fixture
 * that swaps the global asset front end.
 */
#include "flixel/tile/FlxBaseTilemap.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/tile/TileTestSupport.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using flixel::FlxG;
using flixel::tile::FlxBaseTilemap;
using flixel::tile::FlxTilemapAutoTiling;
using flixel::util::FlxDirectionFlags;
using runtime::make;
using runtime::Ref;
using testsupport::TestTilemap;
using tiletest::Cells;
using tiletest::errorOf;

// Asset keys resolve under the fixtures' tile folder while a test runs.
class TilemapAssets : public ::testing::Test {
 protected:
  // FlxG::assets is global to the test program, so the old front end must be kept before the new
  // one replaces it.
  void SetUp() override {
    saved = FlxG::assets;
    FlxG::assets = make<flixel::system::frontEnds::AssetFrontEnd>();
    FlxG::assets->roots = {std::string(ZINDLE_FIXTURES) + "/flixel/tile"};
  }
  // Runs after a failed assertion too, so later tests do not inherit the fixture folder as an
  // asset root.
  void TearDown() override { FlxG::assets = saved; }
  Ref<flixel::system::frontEnds::AssetFrontEnd> saved;
};

// Each case fixes the grid as well as the message, because a failed load still leaves its size and
// the cells parsed before the error.
TEST_F(TilemapAssets, CommaSeparatedTextBecomesTheGrid) {
  struct Case {
    const char* text;
    int32_t width, height;
    Cells cells;
    // Empty when the load has to succeed, which is also what errorOf returns when nothing is
    // raised.
    const char* error;
  };
  // Row 0 sets the width: the 7 in "4,5,6,7" is dropped, while a second row of two values fails at
  // column 2. One trailing comma is ignored, so "1,2,," still has three columns and the empty
  // third one is the error. Blank lines are skipped. Numbers are read by prefix, giving 31 for
  // 0x1F and 7 for 7abc.
  const Case cases[] = {
      {"1,2,3\n4,5,6", 3, 2, {1, 2, 3, 4, 5, 6}, ""},
      {"1,2,3,  \r\n\r\n \t4,5,6", 3, 2, {1, 2, 3, 4, 5, 6}, ""},
      {"1,2,3\n4,5,6,7", 3, 2, {1, 2, 3, 4, 5, 6}, ""},
      {"1,2,3\n1,2", 3, 2, {1, 2, 3, 1, 2}, "String in row 1, column 2 is not a valid integer: \"null\""},
      {"1,2,,\n4,5,6", 3, 2, {1, 2}, "String in row 0, column 2 is not a valid integer: \"\""},
      {"0x1F, 7abc", 2, 1, {31, 7}, ""},
      {"abc", 1, 1, {}, "String in row 0, column 0 is not a valid integer: \"abc\""},
      // The map's key form is a text asset; keys that climb out or are
      // absolute are never looked up and are read as map text.
      {"level.csv", 3, 2, {3, 1, 4, 1, 5, 9}, ""},
      {"../tile/level.csv",
       1,
       1,
       {},
       "String in row 0, column 0 is not a valid integer: \"../tile/level.csv\""},
  };
  for (const Case& c : cases) {
    // A new map for each case, so the cells left after an error can only come from this text.
    auto map = make<TestTilemap>();
    EXPECT_EQ(errorOf([&] { map->loadMapFromCSV(c.text, {}); }), c.error) << c.text;
    EXPECT_EQ(map->_data, c.cells) << c.text;
    EXPECT_EQ(map->widthInTiles, c.width) << c.text;
    EXPECT_EQ(map->heightInTiles, c.height) << c.text;
  }
  // This is the very file that "level.csv" finds through the asset root. If absolute keys were
  // looked up, the load would succeed and no error would come back.
  const std::string absolute = std::string(ZINDLE_FIXTURES) + "/flixel/tile/level.csv";
  EXPECT_EQ(errorOf([&] { make<TestTilemap>()->loadMapFromCSV(absolute, {}); }),
            "String in row 0, column 0 is not a valid integer: \"" + absolute + "\"");
}

// Dark pixels become 1 and white ones 0, in row order: (0, 0) is cell 0 and (2, 1) is cell 1 * 3 +
// 2 = 5.
TEST_F(TilemapAssets, ImagesLoadOneCellPerPixel) {
  auto bitmap = make<platform::display::BitmapData>(3, 2, true, 0xFFFFFFFFu);
  bitmap->setPixel32(0, 0, 0xFF000000u);
  bitmap->setPixel32(2, 1, 0xFF000000u);
  auto map = make<TestTilemap>();
  map->loadMapFromGraphic(runtime::Dynamic(bitmap));
  EXPECT_EQ(map->widthInTiles, 3);
  EXPECT_EQ(map->_data, (Cells{1, 0, 0, 0, 0, 1}));
  // Inverts the picture and spreads each pixel over 2 x 2 cells, so 3 x 2 pixels give 6 x 4 cells.
  // Cell 2 then lies over pixel (1, 0), which is white and so counts as solid.
  map->loadMapFromGraphic(runtime::Dynamic(bitmap), true, 2);
  EXPECT_EQ(map->widthInTiles, 6);
  EXPECT_EQ(map->heightInTiles, 4);
  EXPECT_EQ(map->_data[2], 1) << "inverted and doubled";
  // A key that climbs out of the asset folders is refused, not read.
  EXPECT_NE(errorOf([&] { map->loadMapFromGraphic(runtime::Dynamic("../tile/level.png")); }), "");
  EXPECT_EQ(map->widthInTiles, 6) << "the map is unchanged";
}

TEST(FlxBaseTilemap, LoadingSettlesCellsAndIndicesBeforeTheGraphic) {
  auto map = make<TestTilemap>();
  // The negative cell is stored as 0. Without auto-tiling the three indices 5, 7 and 9 are kept as
  // given.
  map->loadMapFromArray({4, -3, 0}, 3, 1, {}, 0, 0, std::nullopt, 5, 7, 9);
  EXPECT_EQ(map->_data, (Cells{4, 0, 0}));
  EXPECT_EQ(map->totalTiles, 3);
  EXPECT_EQ(map->autoTiling, FlxTilemapAutoTiling::OFF);
  EXPECT_EQ(map->_startingIndex, 5);
  EXPECT_EQ(map->_drawIndex, 7);
  EXPECT_EQ(map->_collideIndex, 9);
  // The order matters: the tile objects and dimensions rest on the graphic, and the final update
  // needs all of them.
  EXPECT_EQ(map->calls,
            (std::vector<std::string>{"cacheGraphics", "initTileObjects", "computeDimensions", "updateMap"}));
  // Three columns of 16 pixels, although both tile sizes were passed as 0.
  EXPECT_EQ(map->get_width(), 48);

  // Auto-tiling produces its own tile numbers, so the indices passed in are overruled and all
  // three become 1.
  map->loadMapFromArray({1}, 1, 1, {}, 0, 0, FlxTilemapAutoTiling::AUTO, 5, 7, 9);
  EXPECT_EQ(map->autoTiling, FlxTilemapAutoTiling::AUTO);
  EXPECT_EQ(map->_startingIndex, 1);
  EXPECT_EQ(map->_drawIndex, 1);
  EXPECT_EQ(map->_collideIndex, 1);
}

TEST(FlxBaseTilemap, BareBaseRunsEveryGridStepThenAsksForTheGraphic) {
  auto map = make<FlxBaseTilemap>();
  // Fifteen entries, so that index 14, the tile for a cell open only on its right, still falls
  // inside the remap.
  Cells remap(15, 0);
  remap[14] = 3;
  map->setCustomTileMappings(remap, Cells{3}, std::vector<Cells>{{8}});
  // AUTO turns the lone cell into 14, the remap into 3, the random step into 8.
  EXPECT_EQ(errorOf([&] {
              map->loadMapFromArray({5, -2}, 2, 1, {}, 0, 0, FlxTilemapAutoTiling::AUTO);
            }),
            "cacheGraphics must be implemented");
  // The error comes from the graphic step, after the cells have been worked out, so the finished
  // grid stays in the map. The -2 was first raised to 0 and then remapped to 0.
  EXPECT_EQ(map->_data, (Cells{8, 0}));
  EXPECT_EQ(errorOf([&] { map->rayStep(flixel::math::FlxPoint::get(), flixel::math::FlxPoint::get()); }),
            "rayStep must be implemented?");
  // The message names getColumnAt because a world position has to be turned into a column before
  // the cell can be read.
  EXPECT_EQ(errorOf([&] { map->getTileIndexAt(0, 0); }), "getColumnAt must be implemented");
}

TEST(FlxBaseTilemap, RemapAndRandomChoices) {
  auto map = make<TestTilemap>();
  // The remap covers indices 0 and 1 only; the 7 lies past its end and stays as it is.
  map->setCustomTileMappings(Cells{0, 5});
  map->loadMapFromArray({0, 1, 7}, 3, 1, {});
  EXPECT_EQ(map->_data, (Cells{0, 5, 7}));

  // Two choice lists for the index listed twice: two draws per cell, the
  // last wins; an index without a list keeps its cells.
  std::vector<double> draws{0.1, 0.9, 0.6, 0.2};
  // Counts the draws, so the test can tell that the cell holding 2 asked for none.
  size_t next = 0;
  auto lambda =
      runtime::makeFunction([&](runtime::Args) { return runtime::Dynamic(draws[next++ % draws.size()]); });
  map->setCustomTileMappings(std::nullopt, Cells{1, 1, 2}, std::vector<Cells>{{10, 11}, {20, 21}}, lambda);
  map->loadMapFromArray({1, 2, 1}, 3, 1, {});
  // A draw picks from a list of two, with 0.5 as the border. The first cell gets 10 from 0.1 and
  // then 21 from 0.9; the third gets 11 from 0.6 and then 20 from 0.2.
  EXPECT_EQ(map->_data, (Cells{21, 2, 20}));
  EXPECT_EQ(next, 4u);

  EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(std::nullopt, Cells{1}, std::vector<Cells>{}); }),
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
  // The indices are stored before the choices are checked, so they are in place even though the
  // call raised.
  EXPECT_EQ(map->_randomIndices, Cells{1});
}

TEST(FlxBaseTilemap, GridQueriesStayInsideTheGrid) {
  auto map = tiletest::mapOf({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(map->getTile(-1, 0), -1);
  // Column 3 is one past the end. Without a check on the column itself, the index 0 * 3 + 3 would
  // be valid and return the 4 that starts the next row.
  EXPECT_EQ(map->getTile(3, 0), -1);
  EXPECT_EQ(map->getTile(0, 2), -1);
  EXPECT_EQ(map->getTile(2, 1), 6);
  EXPECT_EQ(map->getTileByIndex(6), -1);
  EXPECT_EQ(map->getTileByIndex(-1), -1);
  EXPECT_EQ(map->getColumn(5), 2);
  EXPECT_EQ(map->getRow(5), 1);
  // For an index that no cell holds, one query returns no value at all and the other an empty
  // list.
  EXPECT_EQ(map->getTileInstances(42), std::nullopt);
  EXPECT_EQ(map->getAllMapIndices(42), Cells{});
  map->setTileByIndex(4, 2, false);
  EXPECT_EQ(map->getAllMapIndices(2), (Cells{1, 4}));
}

// The map starts at (100, 50) with 16-pixel tiles, so it covers x from 100 up to 148 and y from 50
// up to 82.
TEST(FlxBaseTilemap, WorldQueriesGoThroughTheConversions) {
  auto map = tiletest::mapOf({{0, 1, 0}, {1, 0, 1}}, 100, 50);
  // (117 - 100) / 16 rounds down to column 1, and y = 51 lies in row 0, which makes index 1.
  EXPECT_EQ(map->getMapIndexAt(117, 51), 1);
  EXPECT_EQ(map->getMapIndexAt(99, 51), -1);
  // The right edge is exclusive: 100 + 3 * 16 = 148 is already outside.
  EXPECT_EQ(map->getMapIndexAt(148, 51), -1);
  EXPECT_EQ(map->getTileIndexAt(101, 70), 1);
  EXPECT_FALSE(map->tileExistsAt(101, 90));
  // Index 5 is column 2, row 1. Its centre is 100 + 32 + 8 = 140 across and 50 + 16 + 8 = 74 down.
  flixel::math::FlxPoint centre = map->getTileCoordsByIndex(5, true);
  EXPECT_EQ(centre->x, 140);
  EXPECT_EQ(centre->y, 74);
  EXPECT_FALSE(map->getTileCoordsByIndex(6));
  EXPECT_EQ(map->getAllTilePos(1).size(), 3u);
  EXPECT_EQ(map->getData(true), (Cells{0, 1, 0, 1, 0, 1}));
}

TEST(FlxBaseTilemap, SettingCellsChecksTheIndexAndRedrawsOnRequest) {
  auto map = tiletest::mapOf({{1, 2, 3}, {4, 5, 6}});
  for (int32_t index : {-1, 6}) EXPECT_FALSE(map->setTileByIndex(index, 9)) << index;
  EXPECT_FALSE(map->setTile(3, 0, 9));
  EXPECT_EQ(map->_data, (Cells{1, 2, 3, 4, 5, 6}));
  // A refused write must not ask for a redraw either.
  EXPECT_EQ(map->dirtyCalls, 0);

  EXPECT_TRUE(map->setTileByIndex(2, 9, false));
  EXPECT_EQ(map->_data[2], 9);
  EXPECT_EQ(map->dirtyCalls, 0);
  EXPECT_TRUE(map->updatedTiles.empty());

  // Unlike loading, a single write does not raise negative values to 0. The redraw is on by
  // default and records the cell as 1 * 3 + 1 = 4.
  EXPECT_TRUE(map->setTile(1, 1, -7));
  EXPECT_EQ(map->_data[4], -7) << "stored as it is";
  EXPECT_EQ(map->dirtyCalls, 1);
  EXPECT_EQ(map->updatedTiles, Cells{4});
}

TEST(FlxBaseTilemap, TilePropertiesOnlyWithinTheTileObjects) {
  graphicstest::LogCapture errors{flixel::system::debug::log::LogStyle::ERROR()};
  auto map = make<TestTilemap>();
  // Asks for four tile objects although the cells only use indices 0 and 1, which gives the range
  // checks something to run past.
  map->minimumTiles = 4;
  map->loadMapFromArray({0, 1}, 2, 1, {});
  ASSERT_EQ(map->_tileObjects.size(), 4u);
  // Tiles 3 and 4 are asked for but 4 does not exist. The whole call is refused, so tile 3 keeps
  // its flags too.
  map->setTileProperties(3, FlxDirectionFlags::UP, {}, {}, 2);
  EXPECT_TRUE(errors.has("Cannot setTileProperties of tiles 3-4 when there are only 4 tiles."));
  EXPECT_EQ(map->_tileObjects[3]->allowCollisions, FlxDirectionFlags::ANY);

  // The range covers tiles 1 and 2 only; the neighbours 0 and 3 keep their defaults.
  map->setTileProperties(1, FlxDirectionFlags::UP, {}, {}, 2);
  EXPECT_EQ(map->_tileObjects[0]->allowCollisions, FlxDirectionFlags::NONE);
  EXPECT_EQ(map->_tileObjects[1]->allowCollisions, FlxDirectionFlags::UP);
  EXPECT_EQ(map->_tileObjects[2]->allowCollisions, FlxDirectionFlags::UP);
  EXPECT_EQ(map->_tileObjects[3]->allowCollisions, FlxDirectionFlags::ANY);

  map->_tileObjects.clear();
  map->setTileProperties(0);
  EXPECT_TRUE(
      errors.has("Cannot setTileProperties of tile 0 when tilemap does not contain any tiles. This may "
                 "be due to an invalid graphic."));
}

TEST(FlxBaseTilemap, ReadsNeverLeaveTheGrid) {
  // A width of 0 is reported, never divided by.
  auto flat = make<TestTilemap>();
  // Loading accepts a width of 0. The error appears once a query has to split an index into column
  // and row.
  flat->loadMapFromArray({1, 2, 3}, 0, 5, {});
  for (auto& query :
       std::vector<std::function<void()>>{[&] { flat->getColumn(1); }, [&] { flat->getRow(1); },
                                          [&] { flat->getTileCoordsByIndex(1); }, [&] { flat->autoTile(1); }})
    EXPECT_EQ(errorOf(query), "Mod by 0 Error.");

  // Cells past the end of a short array read -1: the last cell's right
  // neighbour does not exist and counts as empty.
  auto short_ = make<TestTilemap>();
  short_->loadMapFromArray({1, 1, 1, 1}, 3, 2, {}, 0, 0, FlxTilemapAutoTiling::AUTO);
  // The 14 means open on the right only: the map's edges count as solid, the missing cell as
  // empty.
  EXPECT_EQ(short_->_data[3], 14);
  EXPECT_EQ(short_->getTile(1, 1), -1);

  // A tile index without a tile object has no collision flags.
  auto map = tiletest::mapOf({{0, 1}});
  // Index 99 lies beyond the tile objects, so the flags must come from a bounds check and not from
  // a lookup.
  map->setTileByIndex(1, 99, false);
  EXPECT_EQ(map->getTileCollisions(1), FlxDirectionFlags::NONE);
  EXPECT_EQ(map->getData(true), (Cells{0, 0}));

  auto empty = make<TestTilemap>();
  // With no rows there is no first row to take a width from, so both sizes must settle at 0.
  empty->loadMapFrom2DArray({}, {});
  EXPECT_EQ(empty->widthInTiles, 0);
  EXPECT_EQ(empty->heightInTiles, 0);
  EXPECT_EQ(empty->totalTiles, 0);
}

TEST(FlxBaseTilemap, ScriptsReachTheBaseByName) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("flixel.tile.FlxBaseTilemap");
  ASSERT_TRUE(cls);
  Ref<runtime::Object> made = cls->create();
  auto* map = dynamic_cast<FlxBaseTilemap*>(made.get());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->flixelType, 3);
  EXPECT_TRUE(map->immovable);
  EXPECT_FALSE(map->moves);
  // Scripts know this member as "auto", a reserved word in C++, where it is called autoTiling.
  EXPECT_EQ(runtime::Reflect::field(runtime::Dynamic(made), runtime::Symbol("auto")).toString(),
            "FlxTilemapAutoTiling.OFF");
  // Only a diagonal path finder can stand in for the shared one.
  const runtime::StaticInfo* shared = cls->staticMember(runtime::Symbol("diagonalPathfinder"));
  ASSERT_TRUE(shared && shared->set);
  // The path finder is shared by all tilemaps, so it has to be put back before other tests need
  // it.
  Ref<flixel::path::FlxDiagonalPathfinder> saved = FlxBaseTilemap::diagonalPathfinder;
  // A tilemap is the wrong type for this static. The setter stores null in its place, and the next
  // use reports that by name.
  shared->set(runtime::Dynamic(made));
  EXPECT_FALSE(FlxBaseTilemap::diagonalPathfinder);
  EXPECT_EQ(errorOf([&] { map->getDiagonalPathfinder(); }), "FlxBaseTilemap.diagonalPathfinder is null");
  FlxBaseTilemap::diagonalPathfinder = saved;
}

}  // namespace
