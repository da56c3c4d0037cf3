/*
 * Checks FlxDiagonalPathfinder on small maps whose tiles are numbered row by row, so on a 3 by 3
 * map 0 is the top left, 4 the centre and 8 the bottom right. Neighbours, step costs and whole
 * routes are tried under three diagonal policies, then the same class is driven by name through
 * the reflection runtime. getNeighbors and getDistance need a data record that carries the map and
 * the search state, while findPathIndices and computePathData take the map and the two ends
 * directly.
 */
#include "flixel/path/FlxDiagonalPathfinder.h"

#include <gtest/gtest.h>

#include "flixel/tile/TileTestSupport.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using flixel::path::FlxDiagonalPathfinder;
using flixel::path::FlxDiagonalPolicy;
using flixel::path::FlxTypedPathfinderData;
using runtime::make;
using runtime::Ref;
using tiletest::Cells;

constexpr int32_t NO = FlxDiagonalPolicy::NO_DIAGONAL;
constexpr int32_t SAME = FlxDiagonalPolicy::DIAGONAL_SAME_COST;
constexpr int32_t DOUBLE = FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST;

// A diagonal is offered only when both straight tiles beside it are open. The order is part of the
// check: up, down, left, right, then the four diagonals.
TEST(FlxDiagonalPathfinder, NeighboursNeverCutACorner) {
  struct Case {
    int32_t policy;
    int32_t solid;
    int32_t from;
    Cells neighbours;
  };
  // With tile 1 solid, the centre loses 1 and also 0 and 2, the diagonals that pass its corners.
  // With tile 3 solid it loses 3, 0 and 6.
  const Case cases[] = {
      {NO, -1, 4, {1, 7, 3, 5}},
      {SAME, -1, 4, {1, 7, 3, 5, 0, 2, 6, 8}},
      {DOUBLE, -1, 4, {1, 7, 3, 5, 0, 2, 6, 8}},
      {SAME, -1, 0, {3, 1, 4}},
      {SAME, 1, 4, {7, 3, 5, 6, 8}},
      {DOUBLE, 3, 4, {1, 7, 5, 2, 8}},
  };
  for (const Case& c : cases) {
    Cells cells(9, 0);
    // A solid value of -1 leaves the map fully open; otherwise that one tile becomes a wall.
    if (c.solid >= 0) cells[size_t(c.solid)] = 1;
    auto map = make<testsupport::TestTilemap>();
    map->loadMapFromArray(cells, 3, 3, {});
    auto data = make<FlxTypedPathfinderData>(map.get(), c.from, 8);
    EXPECT_EQ(make<FlxDiagonalPathfinder>(c.policy)->getNeighbors(data.get(), c.from), c.neighbours)
        << "policy " << c.policy << " solid " << c.solid << " from " << c.from;
  }
  // Searched tiles are not offered again, nor the diagonals beside them.
  auto open = tiletest::openMap(3, 3);
  auto data = make<FlxTypedPathfinderData>(open.get(), 4, 8);
  // Excluding tile 1 gives the same neighbours as a wall there, so the diagonals 0 and 2 go with
  // it.
  data->excluded.push_back(1);
  EXPECT_EQ(make<FlxDiagonalPathfinder>(SAME)->getNeighbors(data.get(), 4), (Cells{7, 3, 5, 6, 8}));
}

TEST(FlxDiagonalPathfinder, DirectionsAndCosts) {
  auto open = tiletest::openMap(3, 3);
  auto data = make<FlxTypedPathfinderData>(open.get(), 0, 8);
  auto finder = make<FlxDiagonalPathfinder>(SAME);
  // Each hex digit is one direction. Tile 0 can go right and down, tile 8 left and up, and the two
  // values together make the 0x1111 of the centre.
  EXPECT_EQ(finder->getInBoundDirections(data.get(), 0).toInt(), 0x1010);
  EXPECT_EQ(finder->getInBoundDirections(data.get(), 4).toInt(), 0x1111);
  EXPECT_EQ(finder->getInBoundDirections(data.get(), 8).toInt(), 0x0101);
  struct Case {
    int32_t policy, from, to, cost;
  };
  // Only a diagonal step under DOUBLE costs 2. The NO policy still prices 0 to 4 at 1, because
  // getDistance does not judge whether a step is allowed; getNeighbors does that.
  const Case cases[] = {{SAME, 0, 4, 1},   {DOUBLE, 0, 4, 2}, {NO, 0, 4, 1},    {DOUBLE, 0, 1, 1},
                        {DOUBLE, 0, 3, 1}, {SAME, 0, 1, 1},   {DOUBLE, 2, 4, 2}};
  for (const Case& c : cases) {
    // One finder serves all cases, so the policy must be read at each call and not fixed at
    // construction.
    finder->diagonalPolicy = c.policy;
    EXPECT_EQ(finder->getDistance(data.get(), c.from, c.to), c.cost)
        << c.policy << ": " << c.from << "-" << c.to;
  }
}

TEST(FlxDiagonalPathfinder, RoutesAcrossAnOpenMap) {
  struct Case {
    int32_t policy;
    Cells route;
    int32_t distance;
  };
  // Under DOUBLE two diagonals cost 2 * 2 = 4, the same as four straight steps, and the diagonal
  // route is the one expected from that tie.
  const Case cases[] = {{NO, {0, 3, 6, 7, 8}, 4}, {SAME, {0, 4, 8}, 2}, {DOUBLE, {0, 4, 8}, 4}};
  auto open = tiletest::openMap(3, 3);
  for (const Case& c : cases) {
    auto finder = make<FlxDiagonalPathfinder>(c.policy);
    EXPECT_EQ(finder->findPathIndices(open.get(), 0, 8), c.route) << c.policy;
    Ref<FlxTypedPathfinderData> data = finder->computePathData(open.get(), 0, 8);
    // Ends the test here if no record came back, since the next line dereferences it.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->distances[8], c.distance) << c.policy;
  }
}

TEST(FlxDiagonalPathfinder, ScriptsSearchByName) {
  using runtime::Dynamic;
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("flixel.path.FlxDiagonalPathfinder");
  ASSERT_TRUE(cls);
  // Arguments for a call by name travel as arrays of Dynamic values, in the order of the native
  // parameters.
  const Dynamic policy[] = {Dynamic(SAME)};
  const Dynamic finder = runtime::Type::createInstance(cls, policy);
  auto open = tiletest::openMap(3, 3);
  const Dynamic search[] = {Dynamic(open), Dynamic(0), Dynamic(8)};
  EXPECT_EQ(runtime::Reflect::call(finder, runtime::Symbol("findPathIndices"), search).toString(), "[0,4,8]");
  // The data record reads by name, and the shared finder's entry points
  // take their defaults.
  const Dynamic data = runtime::Reflect::call(finder, runtime::Symbol("computePathData"), search);
  // Diagonals count 1 under SAME, so the centre and its straight neighbours are all 1 from tile 0.
  EXPECT_EQ(runtime::Reflect::field(data, runtime::Symbol("distances")).toString(), "[0,1,2,1,1,2,2,2,2]");
  const Dynamic ends[] = {Dynamic(0), Dynamic(8)};
  // Called on the map with only the two ends, the default search takes no diagonals: each distance
  // is column plus row, up to 2 + 2 = 4.
  EXPECT_EQ(runtime::Reflect::call(Dynamic(open), runtime::Symbol("computePathDistance"), ends).toString(),
            "[0,1,2,1,2,3,2,3,4]");
  // Simplifying a script's list thins that very list.
  auto list = runtime::makeArray({Dynamic(flixel::math::FlxPoint::get(0, 0).ref()),
                                  Dynamic(flixel::math::FlxPoint::get(1, 0).ref()),
                                  Dynamic(flixel::math::FlxPoint::get(2, 0).ref())});
  const Dynamic line[] = {data, Dynamic(list)};
  // The middle point (1, 0) lies on the line from (0, 0) to (2, 0) and is dropped, leaving 2. The
  // script's own array has to shrink, not a converted copy.
  runtime::Reflect::call(finder, runtime::Symbol("simplifyLine"), line);
  EXPECT_EQ(list->get_length(), 2);
}

TEST(FlxDiagonalPathfinder, ZeroWidthIsReported) {
  auto map = make<testsupport::TestTilemap>();
  // Two tiles with a width of 0. Working out a tile's column takes a remainder by the width, which
  // is undefined for integers in C++, so it must surface as a runtime error with this message.
  map->loadMapFromArray({0, 0}, 0, 1, {});
  auto data = make<FlxTypedPathfinderData>(map.get(), 0, 1);
  EXPECT_EQ(tiletest::errorOf([&] { make<FlxDiagonalPathfinder>(SAME)->getNeighbors(data.get(), 0); }),
            "Mod by 0 Error.");
}

}  // namespace
