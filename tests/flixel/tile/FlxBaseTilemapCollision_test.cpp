/*
 * Checks the tilemap as something to collide with and to find a way through: overlap queries by
 * object, group, place and point, the callback for single tiles, rays clipped to the map, and path
 * searches. Many tests use `leftWall()`, 80 by 48 pixels with a wall from x = 0 to 16, and read
 * TestTilemap's `tested` list to see which objects were examined and in what order. The last two
 * step whole frames inside TilemapWorld's bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/path/FlxDiagonalPathfinder.h"
#include "flixel/path/FlxPath.h"
#include "flixel/path/FlxPathSimplifier.h"
#include "flixel/tile/FlxBaseTilemap.h"
#include "flixel/tile/TileTestSupport.h"

namespace {

using flixel::FlxBasic;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::group::FlxTypedGroup;
using flixel::math::FlxPoint;
using flixel::path::FlxDiagonalPolicy;
using flixel::tile::FlxBaseTilemap;
using flixel::util::FlxDirectionFlags;
using runtime::make;
using runtime::Ref;
using testsupport::TestTilemap;
using tiletest::errorOf;

// A 5 x 3 map of 16 px tiles at (0, 0) whose left column is solid.
Ref<TestTilemap> leftWall() { return tiletest::mapOf({{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}); }

// The default of 8 is half a tile, so a box can lie within one cell or straddle two.
Ref<FlxObject> box(double x, double y, double size = 8) { return make<FlxObject>(x, y, size, size); }

TEST(FlxBaseTilemapCollision, GroupsAreSearchedUntilTheFirstOverlap) {
  auto map = leftWall();
  auto hit = box(4, 4), miss = box(40, 4), inner = box(4, 30);
  auto group = make<FlxTypedGroup>();
  group->add(hit.get());
  group->add(miss.get());
  EXPECT_TRUE(map->overlaps(group.get()));
  // The search stops at the first hit, so `miss` is never examined although it is in the group.
  EXPECT_EQ(map->tested, (std::vector<FlxObject*>{hit.get()}));

  map->tested.clear();
  auto outer = make<FlxTypedGroup>();
  auto nested = make<FlxTypedGroup>();
  nested->add(inner.get());
  outer->add(miss.get());
  outer->add(nested.get());
  EXPECT_TRUE(map->overlaps(outer.get()));
  // Groups are walked in depth: members of the nested group are tested in their turn, the group
  // itself is not.
  EXPECT_EQ(map->tested, (std::vector<FlxObject*>{miss.get(), inner.get()}));
  EXPECT_FALSE(map->overlaps(miss.get()));
}

TEST(FlxBaseTilemapCollision, NothingButObjectsAndGroupsOverlaps) {
  auto map = leftWall();
  auto plain = make<FlxBasic>();
  // Null and a plain FlxBasic are both answered with false before a single tile is looked at, as
  // the empty `tested` list confirms.
  for (FlxBasic* other : {static_cast<FlxBasic*>(nullptr), static_cast<FlxBasic*>(plain.get())}) {
    EXPECT_FALSE(map->overlaps(other));
    EXPECT_FALSE(map->overlapsAt(0, 0, other));
  }
  EXPECT_TRUE(map->tested.empty());
  auto bare = make<FlxBaseTilemap>();
  // The base class leaves these steps to subclasses, and the error names the method that is
  // missing.
  EXPECT_EQ(errorOf([&] { bare->overlaps(box(0, 0).get()); }), "objectOverlapsTiles must be implemented");
  EXPECT_EQ(errorOf([&] { bare->overlapsPoint(FlxPoint::get()); }), "getColumnAt must be implemented");
}

TEST(FlxBaseTilemapCollision, OverlapsAtTestsTheMapAtThatPlace) {
  auto map = leftWall();
  auto object = box(100, 4);
  EXPECT_FALSE(map->overlaps(object.get()));
  // The object spans x = 100 to 108. With the map placed at 96 its wall covers 96 to 112, so they
  // overlap.
  EXPECT_TRUE(map->overlapsAt(96, 0, object.get()));
  EXPECT_EQ(map->x, 0) << "the map itself stays";
  // An object asking about a tilemap gets the tilemap's own answer.
  EXPECT_TRUE(box(4, 4)->overlaps(map.get()));
  EXPECT_FALSE(object->overlaps(map.get()));
}

TEST(FlxBaseTilemapCollision, PointsHitOnlySolidCellsOfTheMap) {
  auto map = leftWall();
  struct Case {
    double x, y;
    bool hit;
  };
  // The right and bottom edges are exclusive, so x = 80 and y = 48 already lie outside. A
  // coordinate of -1 must not be truncated to column or row 0, where it would hit the wall.
  const Case cases[] = {{8, 8, true},   {24, 8, false}, {-1, 8, false},
                        {8, -1, false}, {80, 8, false}, {8, 48, false}};
  for (const Case& c : cases)
    EXPECT_EQ(map->overlapsPoint(FlxPoint::get(c.x, c.y)), c.hit) << c.x << "," << c.y;
  // A grid larger than its cells: the cells past the end are not there.
  auto short_ = make<TestTilemap>();
  // Two rows are declared but only two cells given. The point (20, 24) falls on index 3, which has
  // no cell and must read as free.
  short_->loadMapFromArray({1, 1}, 2, 2, {});
  EXPECT_TRUE(short_->overlapsPoint(FlxPoint::get(20, 8)));
  EXPECT_FALSE(short_->overlapsPoint(FlxPoint::get(20, 24)));
}

TEST(FlxBaseTilemapCollision, ScreenPointsAreMovedByTheCameraScroll) {
  auto map = leftWall();
  auto camera = make<flixel::FlxCamera>(0, 0, 640, 480, 1);
  camera->scroll->set(100, 50);
  FlxPoint point = FlxPoint::get(108, 58);
  EXPECT_TRUE(map->overlapsPoint(point, true, camera.get()));
  // The caller's own point is converted in place: 108 - 100 = 8 and 58 - 50 = 8. It therefore has
  // to be set anew before the next query, where 124 - 100 = 24 lands in a free column.
  EXPECT_EQ(point->x, 8);
  EXPECT_EQ(point->y, 8);
  point->set(124, 58);
  EXPECT_FALSE(map->overlapsPoint(point, true, camera.get()));
}

TEST(FlxBaseTilemapCollision, CallbackJudgesEachTile) {
  auto map = leftWall();
  auto object = box(4, 12);
  EXPECT_TRUE(map->overlapsWithCallback(object.get())) << "without a callback every tile counts";
  std::vector<std::pair<runtime::Object*, runtime::Object*>> pairs;
  // Returning false rejects each tile, so the search goes on to the next one and reports no
  // overlap at the end. The box covers y = 12 to 20 and so touches two rows of the wall.
  auto record = runtime::makeFunction([&](runtime::Args a) {
    pairs.emplace_back(a[0].asObject(), a[1].asObject());
    return runtime::Dynamic(false);
  });
  EXPECT_FALSE(map->overlapsWithCallback(object.get(), record));
  ASSERT_EQ(pairs.size(), 2u) << "two tiles of the wall";
  EXPECT_EQ(pairs[0].first, map->_tileObjects[1].get());
  EXPECT_EQ(pairs[0].second, object.get());
  pairs.clear();
  // The last argument swaps the pair, so the object comes first and the tile second.
  map->overlapsWithCallback(object.get(), record, true);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, object.get());
}

TEST(FlxBaseTilemapCollision, RaysEnterAndLeaveARectangleOneUnitSmaller) {
  auto map = leftWall();
  struct Case {
    double ax, ay, bx, by;
    bool hits;
    double entryX, entryY, exitX, exitY;
  };
  // A ray across the whole map leaves at 79 or 47, one less than the map's width or height. A ray
  // that lies inside keeps its own end points, and one that misses gives null points.
  const Case cases[] = {
      {-10, 8, 100, 8, true, 0, 8, 79, 8},
      {8, -10, 8, 60, true, 8, 0, 8, 47},
      {10, 10, 20, 20, true, 10, 10, 20, 20},
      {-10, -10, -5, 60, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FlxPoint entry = map->calcRayEntry(FlxPoint::get(c.ax, c.ay), FlxPoint::get(c.bx, c.by));
    FlxPoint exit = map->calcRayExit(FlxPoint::get(c.ax, c.ay), FlxPoint::get(c.bx, c.by));
    // The exit of a ray must equal the entry of the same ray run backwards.
    FlxPoint reversed = map->calcRayEntry(FlxPoint::get(c.bx, c.by), FlxPoint::get(c.ax, c.ay));
    ASSERT_EQ(bool(entry), c.hits) << c.ax << "," << c.ay;
    ASSERT_EQ(bool(exit), c.hits);
    // Both points are null for a miss, so nothing below may touch them.
    if (!c.hits) continue;
    EXPECT_EQ(entry->x, c.entryX);
    EXPECT_EQ(entry->y, c.entryY);
    EXPECT_EQ(exit->x, c.exitX);
    EXPECT_EQ(exit->y, c.exitY);
    EXPECT_EQ(exit->x, reversed->x);
    EXPECT_EQ(exit->y, reversed->y);
  }
}

TEST(FlxBaseTilemapCollision, PathEntriesSetTheSharedPolicy) {
  auto map = tiletest::openMap(3, 3);
  std::optional<std::vector<int32_t>> distances =
      map->computePathDistance(0, 8, FlxDiagonalPolicy::DIAGONAL_SAME_COST);
  ASSERT_TRUE(distances);
  // Cell 8 is the opposite corner. Two diagonal steps reach it when a diagonal costs the same as a
  // straight step.
  EXPECT_EQ((*distances)[8], 2);
  // The policy is written into one static finder and stays there until the next call, so each of
  // these checks depends on the call just before it.
  EXPECT_EQ(FlxBaseTilemap::diagonalPathfinder->diagonalPolicy, FlxDiagonalPolicy::DIAGONAL_SAME_COST);
  EXPECT_EQ(map->getDiagonalPathfinder()->diagonalPolicy, FlxDiagonalPolicy::NO_DIAGONAL);
  EXPECT_TRUE(map->findPath(FlxPoint::get(8, 8), FlxPoint::get(40, 40)));
  EXPECT_EQ(FlxBaseTilemap::diagonalPathfinder->diagonalPolicy, FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST);
  // A 3 by 3 map ends at index 8, and an end cell outside it gives no distances at all.
  EXPECT_EQ(map->computePathDistance(0, 9), std::nullopt);

  // A finder of the caller's own keeps its settings.
  auto own = make<flixel::path::FlxDiagonalPathfinder>(FlxDiagonalPolicy::DIAGONAL_SAME_COST);
  std::optional<std::vector<FlxPoint>> route =
      map->findPathCustom(own.get(), FlxPoint::get(8, 8), FlxPoint::get(40, 40),
                          flixel::path::FlxPathSimplifier::of(flixel::path::FlxPathSimplifier::NONE).get());
  ASSERT_TRUE(route);
  // Without simplification each step stays in the route: (8, 8), (24, 24) and (40, 40).
  EXPECT_EQ(route->size(), 3u);
  EXPECT_EQ(own->diagonalPolicy, FlxDiagonalPolicy::DIAGONAL_SAME_COST);
}

// The world bounds the collision tests run in, restored afterwards.
class TilemapWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // `saved` refers to the former rectangle itself, so the next line must install a new one and
    // not change the old one in place.
    saved = FlxG::worldBounds;
    FlxG::worldBounds = flixel::math::FlxRect::get(-100, -100, 400, 400);
  }
  void TearDown() override { FlxG::worldBounds = saved; }
  Ref<flixel::math::FlxRect> saved;
};

TEST_F(TilemapWorld, FallingSpriteComesToRestOnTheTiles) {
  // Ten columns, the bottom row solid: its top edge lies at y = 64.
  std::vector<tiletest::Cells> rows(4, tiletest::Cells(10, 0));
  rows.push_back(tiletest::Cells(10, 1));
  auto map = tiletest::mapOf(rows);
  auto sprite = make<flixel::FlxSprite>(40, 10);
  sprite->makeGraphic(10, 10);
  sprite->acceleration->set(0, 600);
  // Two seconds at 60 frames each. Gravity moves the sprite into the floor in every update, so
  // `collide()` has to follow each one, and the final check reads the position right after the
  // last separation.
  for (int frame = 0; frame < 120; ++frame) {
    sprite->update(1.0 / 60);
    FlxG::collide(sprite.get(), map.get());
  }
  EXPECT_NEAR(sprite->y + sprite->get_height(), 64, 1e-9);
  EXPECT_TRUE(sprite->isTouching(FlxDirectionFlags::FLOOR));
  // The sprite spans x = 40 to 50 and rests across the seam between two floor tiles at 48, which
  // must not push it sideways.
  EXPECT_EQ(sprite->x, 40);
}

TEST_F(TilemapWorld, FoundRouteIsFollowedToTheEnd) {
  auto map = tiletest::mapOf({{0, 0, 0, 0, 0}, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}});
  std::optional<std::vector<FlxPoint>> route = map->findPath(FlxPoint::get(8, 8), FlxPoint::get(8, 40));
  ASSERT_TRUE(route);
  // Round the wall through the free right column, at tile centres.
  ASSERT_EQ(route->size(), 4u);
  // Column 4 is the only gap, and its centre is 4 * 16 + 8 = 72. Nodes on a straight line are
  // dropped, which leaves the start, two corners and the end.
  EXPECT_EQ((*route)[1]->x, 72);
  EXPECT_EQ((*route)[1]->y, 8);
  EXPECT_EQ((*route)[2]->x, 72);
  EXPECT_EQ((*route)[2]->y, 40);

  // At (4, 4) with a size of 8 the walker's centre is on the first node. The path steers this
  // centre, hence the + 4 in the checks below.
  auto walker = make<FlxObject>(4, 4, 8, 8);
  auto path = make<flixel::path::FlxPath>();
  walker->set_path(path.get());
  // Halts on the last node instead of drifting on.
  path->onComplete = runtime::makeFunction([](runtime::Args a) {
    a[0].as<flixel::path::FlxPath>()->cancel();
    return runtime::Dynamic();
  });
  path->start(*route, 120);
  // The route is 64 + 32 + 64 = 160 pixels long, under a second and a half at speed 120. The 240
  // frames are only an upper limit, and cancelling the path ends the loop earlier.
  for (int frame = 0; frame < 240 && path->active; ++frame) walker->update(1.0 / 60);
  EXPECT_TRUE(path->get_finished());
  EXPECT_EQ(walker->x + 4, 8);
  EXPECT_EQ(walker->y + 4, 40);
}

}  // namespace
