/*
 * Runs the tile pathfinder on very small maps and checks its stages in turn: the wave search that
 * fills `distances` and `moves`, the walk back through `moves` that gives tile indices, and the
 * world route with its simplification. In map rows 0 is a free tile and 1 a solid one, and indices
 * count along the row. With no diagonal moves, the distances expected on a corridor are plain step
 * counts. findPathIndices and findPath give an empty optional when no route exists, while
 * computePathData still hands back its record, so a failed search can be inspected.
 */
#include "flixel/path/FlxTypedPathfinder.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/path/FlxPathSimplifier.h"
#include "flixel/tile/TileTestSupport.h"

namespace {

using flixel::math::FlxPoint;
using flixel::path::FlxDiagonalPathfinder;
using flixel::path::FlxDiagonalPolicy;
using flixel::path::FlxPathSimplifier;
using flixel::path::FlxTypedPathfinder;
using flixel::path::FlxTypedPathfinderData;
using runtime::make;
using runtime::Ref;
using tiletest::Cells;
using tiletest::errorOf;

using Points = FlxTypedPathfinder::Points;

// The finder is often used as a temporary. That works because a search writes its results into the
// returned data object, which the test holds after the finder is gone.
Ref<FlxDiagonalPathfinder> straight() { return make<FlxDiagonalPathfinder>(FlxDiagonalPolicy::NO_DIAGONAL); }

Points points(std::initializer_list<std::pair<double, double>> xy) {
  Points list;
  for (auto [x, y] : xy) list.push_back(FlxPoint::get(x, y));
  return list;
}

// Copies the numbers out of the point handles, so lists are compared by position and not by
// object. Tests that care about identity compare ptr() instead.
std::vector<std::pair<double, double>> coords(const Points& list) {
  std::vector<std::pair<double, double>> out;
  for (const FlxPoint& p : list) out.emplace_back(p->x, p->y);
  return out;
}

TEST(FlxTypedPathfinder, WavesRecordDistancesAndTheRoute) {
  auto corridor = tiletest::openMap(5, 1);
  Ref<FlxTypedPathfinderData> data = straight()->computePathData(corridor.get(), 0, 4);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->distances, (Cells{0, 1, 2, 3, 4}));
  EXPECT_TRUE(data->foundEnd);
  EXPECT_EQ(data->getPathIndices(), (Cells{0, 1, 2, 3, 4}));
  EXPECT_EQ(straight()->findPathIndices(corridor.get(), 0, 4), (Cells{0, 1, 2, 3, 4}));

  // The same tile at both ends never completes, though its record answers.
  EXPECT_EQ(straight()->findPathIndices(corridor.get(), 2, 2), std::nullopt);
  Ref<FlxTypedPathfinderData> still = straight()->computePathData(corridor.get(), 2, 2);
  ASSERT_TRUE(still);
  // The route names its start and its end separately, so equal ends list tile 2 twice.
  EXPECT_EQ(still->getPathIndicesTo(2), (Cells{2, 2}));
}

TEST(FlxTypedPathfinder, RouteThatMissesTheStartIsReportedAndEnds) {
  // The capture has to exist before the route is walked, since it can only hold errors logged
  // during its lifetime.
  graphicstest::LogCapture errors{flixel::system::debug::log::LogStyle::ERROR()};
  auto corridor = tiletest::openMap(3, 1);
  auto data = make<FlxTypedPathfinderData>(corridor.get(), 0, 2);
  // Each entry names the tile from which that tile was reached, with -1 at the start. Walking back
  // from 2 gives 1, then 2, then 1 again, and never meets tile 0.
  data->moves = {-1, 2, 1};  // 1 and 2 lead to each other, never to the start
  std::optional<Cells> route = data->getPathIndicesTo(2);
  ASSERT_TRUE(route);
  // The walk must stop by itself on such a cycle. The bound is one more than the three tiles of
  // the map.
  EXPECT_LE(route->size(), 4u);
  EXPECT_TRUE(errors.has("getPathIndices ended up somewhere other than the start"));
}

TEST(FlxTypedPathfinder, UnreachableEndSearchesEverythingReachable) {
  auto walled = tiletest::mapOf({{0, 0, 0, 1, 0}});
  Ref<FlxTypedPathfinderData> data = straight()->computePathData(walled.get(), 0, 4);
  ASSERT_TRUE(data);
  // -1 marks a tile the search never reached: tile 3 is solid, and tile 4 can only be entered
  // through it.
  EXPECT_EQ(data->distances, (Cells{0, 1, 2, -1, -1}));
  EXPECT_FALSE(data->foundEnd);
  EXPECT_EQ(data->getPathIndices(), std::nullopt);
  EXPECT_EQ(straight()->findPathIndices(walled.get(), 0, 4), std::nullopt);
}

TEST(FlxTypedPathfinder, StoppingAtTheEndStillFinishesItsWave) {
  auto corridor = tiletest::openMap(5, 1);
  // From 2 the left neighbour (the end) is improved first, the right one
  // after it in the same wave.
  EXPECT_EQ(straight()->computePathData(corridor.get(), 2, 1, true)->distances, (Cells{-1, 1, 0, 1, -1}));
  // With the last argument false the search goes on after meeting the end, so the next wave gives
  // tiles 0 and 4 the distance 2. With true they stay at -1.
  EXPECT_EQ(straight()->computePathData(corridor.get(), 2, 1, false)->distances, (Cells{2, 1, 0, 1, 2}));
}

TEST(FlxTypedPathfinder, EndsOffTheMapOrOnSolidTilesFindNothing) {
  auto map = tiletest::mapOf({{0, 0, 1}});
  // In order: a start before the first tile, an end one past the last index, a solid start and a
  // solid end.
  const std::pair<int32_t, int32_t> ends[] = {{-1, 1}, {0, 3}, {2, 0}, {0, 2}};
  for (auto [start, end] : ends) {
    Ref<FlxTypedPathfinderData> data = make<FlxTypedPathfinderData>(map.get(), start, end);
    EXPECT_FALSE(straight()->compute(data.get())) << start << " " << end;
    // A new record already lists its start as excluded, even when that is -1. Finding just this
    // entry shows that compute() gave up before it changed the list.
    EXPECT_EQ(data->excluded, Cells{start}) << "left untouched";
    EXPECT_EQ(straight()->findPathIndices(map.get(), start, end), std::nullopt);
  }
  EXPECT_EQ(straight()->findPath(map.get(), FlxPoint::get(-5, 8), FlxPoint::get(8, 8)), std::nullopt);
}

TEST(FlxTypedPathfinder, BaseFinderLeavesTheRuleToSubclasses) {
  // The base class needs a function that creates the data object, so the one from a working finder
  // is borrowed. Only the movement rule is then left undefined.
  auto finder = make<FlxTypedPathfinder>(straight()->createData);
  auto map = tiletest::openMap(2, 1);
  Ref<FlxTypedPathfinderData> data = finder->makeData(map.get(), 0, 1);
  EXPECT_EQ(
      errorOf([&] { finder->getNeighbors(data.get(), 0); }),
      "FlxTilemapPathPolicy.getNeighbors should not be called, It must be overriden in derived classes");
  EXPECT_EQ(errorOf([&] { finder->getDistance(data.get(), 0, 1); }),
            "FlxTilemapPathPolicy.getDistance should not be called, It must be overriden in derived classes");
  // A full search asks for the neighbours of the start before it measures any distance, so the
  // getNeighbors error is the one that surfaces.
  EXPECT_EQ(
      errorOf([&] { finder->findPathIndices(map.get(), 0, 1); }),
      "FlxTilemapPathPolicy.getNeighbors should not be called, It must be overriden in derived classes");
  EXPECT_EQ(errorOf([&] { make<FlxTypedPathfinder>(nullptr)->makeData(map.get(), 0, 1); }),
            "Cannot call null");
}

// A finder whose rule also names tiles that do not exist.
class WildFinder : public FlxDiagonalPathfinder {
 public:
  // The invalid indices go in front of the real ones, so they are met first. In the five-tile
  // corridor below, 5 is the smallest index past the end; using it unchecked would read outside
  // the per-tile lists.
  Indices getNeighbors(Data* data, int32_t from) override {
    Indices neighbors = FlxDiagonalPathfinder::getNeighbors(data, from);
    neighbors.insert(neighbors.begin(), {-1, 99, 5});
    return neighbors;
  }
};

TEST(FlxTypedPathfinder, NeighboursOffTheMapAreSkipped) {
  auto finder = make<WildFinder>();
  auto corridor = tiletest::openMap(5, 1);
  Ref<FlxTypedPathfinderData> data = finder->computePathData(corridor.get(), 0, 4);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->distances, (Cells{0, 1, 2, 3, 4}));
  // Index 99 must not make the list grow: it keeps one entry per tile.
  EXPECT_EQ(data->moves.size(), 5u);
}

TEST(FlxTypedPathfinder, WorldRouteRunsBetweenTheGivenPoints) {
  auto corridor = tiletest::openMap(5, 1);
  // Tiles are 16 px wide, so the centres lie at x = 8, 24, 40, 56 and 72. Without a simplification
  // argument the points inside a straight run are dropped, which leaves the two ends.
  std::optional<Points> route =
      straight()->findPath(corridor.get(), FlxPoint::get(8, 8), FlxPoint::get(72, 8));
  ASSERT_TRUE(route);
  EXPECT_EQ(coords(*route), (std::vector<std::pair<double, double>>{{8, 8}, {72, 8}}));

  // An end 4 px below its tile centre keeps the point before it.
  route = straight()->findPath(corridor.get(), FlxPoint::get(8, 8), FlxPoint::get(72, 12));
  ASSERT_TRUE(route);
  // The last step is (16, 4) where the earlier ones are (16, 0), so the direction changes at (56,
  // 8) and that point stays.
  EXPECT_EQ(coords(*route), (std::vector<std::pair<double, double>>{{8, 8}, {56, 8}, {72, 12}}));

  route = straight()->findPath(corridor.get(), FlxPoint::get(8, 8), FlxPoint::get(72, 8),
                               FlxPathSimplifier::of(FlxPathSimplifier::NONE).get());
  ASSERT_TRUE(route);
  EXPECT_EQ(coords(*route),
            (std::vector<std::pair<double, double>>{{8, 8}, {24, 8}, {40, 8}, {56, 8}, {72, 8}}));
}

TEST(FlxTypedPathfinder, LineSimplificationDropsPointsOnStraightRuns) {
  struct Case {
    Points in;
    std::vector<std::pair<double, double>> out;
  };
  // In the first case (1, 1) lies on the way from (0, 0) to (2, 2) and goes, while (2, 2) stays
  // because the next step turns to (1, 0). The last case shows that a repeated point is not
  // removed as a duplicate.
  const Case cases[] = {
      {points({{0, 0}, {1, 1}, {2, 2}, {3, 2}}), {{0, 0}, {2, 2}, {3, 2}}},
      {points({{0, 0}, {1, 1}, {0, 2}}), {{0, 0}, {0, 2}}},
      {points({{0, 0}, {1, 0}, {1, 1}}), {{0, 0}, {1, 0}, {1, 1}}},
      {points({{0, 0}, {0, 0}, {5, 7}}), {{0, 0}, {0, 0}, {5, 7}}},
  };
  auto finder = straight();
  for (const Case& c : cases) {
    // simplifyLine edits the list in place, so each case works on a copy. It gets null for the
    // data because straight runs are found from the points alone, without the map.
    Points list = c.in;
    finder->simplifyLine(nullptr, list);
    EXPECT_EQ(coords(list), c.out);
  }
}

TEST(FlxTypedPathfinder, RaySimplificationsFollowTheLineOfSight) {
  // Row 0 free, row 1 solid: a point line along row 0 is all in sight, but
  // a box taller than the row touches the solid row.
  auto map = tiletest::mapOf({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}});
  auto finder = straight();
  Ref<FlxTypedPathfinderData> data = finder->makeData(map.get(), 0, 4);
  // Returns how many of five points survive: 2 means that only the ends are left, 5 that nothing
  // could be skipped.
  auto run = [&](Ref<runtime::EnumValue> simplify) {
    Points line = points({{8, 8}, {24, 8}, {40, 8}, {56, 8}, {72, 8}});
    return finder->simplifyPath(data.get(), line, simplify.get()).size();
  };
  EXPECT_EQ(run(FlxPathSimplifier::of(FlxPathSimplifier::RAY)), 2u);
  EXPECT_EQ(run(FlxPathSimplifier::of(FlxPathSimplifier::RAY_STEP, {runtime::Dynamic(2)})), 2u);
  EXPECT_EQ(
      run(FlxPathSimplifier::of(FlxPathSimplifier::RAY_BOX, {runtime::Dynamic(8), runtime::Dynamic(8)})), 2u);
  // A row is 16 px high. The 8 px box above fits into it, but a 20 px box cannot, so every
  // shortcut is blocked and all five points remain.
  EXPECT_EQ(
      run(FlxPathSimplifier::of(FlxPathSimplifier::RAY_BOX, {runtime::Dynamic(20), runtime::Dynamic(20)})),
      5u);

  // Around a solid centre the route keeps the corner it cannot see past.
  auto ring = tiletest::mapOf({{0, 0, 0}, {0, 1, 0}, {0, 0, 0}});
  // The straight line from corner to corner crosses the solid tile. Going down first or right
  // first is equally long, so the expected corner (8, 40) also fixes which of the two routes is
  // chosen.
  std::optional<Points> route = finder->findPath(ring.get(), FlxPoint::get(8, 8), FlxPoint::get(40, 40),
                                                 FlxPathSimplifier::of(FlxPathSimplifier::RAY).get());
  ASSERT_TRUE(route);
  EXPECT_EQ(coords(*route), (std::vector<std::pair<double, double>>{{8, 8}, {8, 40}, {40, 40}}));
}

TEST(FlxTypedPathfinder, ShortListsAndNoneComeBackAsTheyAre) {
  // A bare base map throws for every ray: short lists never reach one.
  auto bare = make<flixel::tile::FlxBaseTilemap>();
  auto finder = straight();
  Ref<FlxTypedPathfinderData> data = make<FlxTypedPathfinderData>(bare.get(), 0, 0);
  const Ref<runtime::EnumValue> all[] = {
      FlxPathSimplifier::of(FlxPathSimplifier::LINE), FlxPathSimplifier::of(FlxPathSimplifier::RAY),
      FlxPathSimplifier::of(FlxPathSimplifier::RAY_STEP, {runtime::Dynamic(1)}),
      FlxPathSimplifier::of(FlxPathSimplifier::RAY_BOX, {runtime::Dynamic(4), runtime::Dynamic(4)})};
  for (const auto& simplify : all) {
    const Points two = points({{0, 0}, {1, 1}});
    const Points out = finder->simplifyPath(data.get(), two, simplify.get());
    ASSERT_EQ(out.size(), 2u) << simplify->toString();
    // Same object, not merely equal coordinates: the points are handed on, not copied.
    EXPECT_EQ(out[0].ptr(), two[0].ptr());
  }
  const Points line = points({{0, 0}, {1, 0}, {2, 0}});
  const Points kept =
      finder->simplifyPath(data.get(), line, FlxPathSimplifier::of(FlxPathSimplifier::NONE).get());
  ASSERT_EQ(kept.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(kept[i].ptr(), line[i].ptr());
}

TEST(FlxTypedPathfinder, CustomSimplificationHandsBackItsResult) {
  auto finder = straight();
  // The callback finds the points in its second argument as a runtime array and must return an
  // array as well. This one keeps only the last point.
  auto last = runtime::makeFunction([](runtime::Args a) {
    runtime::Array* list = a[1].asArray();
    return runtime::Dynamic(runtime::makeArray({list->items.back()}));
  });
  const Points line = points({{0, 0}, {1, 0}, {2, 0}});
  Points out =
      finder->simplifyPath(nullptr, line, FlxPathSimplifier::of(FlxPathSimplifier::CUSTOM, {last}).get());
  ASSERT_EQ(out.size(), 1u);
  // The point is still the same object after its trip through the runtime array and back.
  EXPECT_EQ(out[0].ptr(), line[2].ptr());
  EXPECT_EQ(errorOf([&] {
              finder->simplifyPath(
                  nullptr, line,
                  FlxPathSimplifier::of(FlxPathSimplifier::CUSTOM, {runtime::Dynamic()}).get());
            }),
            "Cannot call null");
}

}  // namespace
