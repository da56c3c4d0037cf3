/*
 * Checks how FlxObject pushes two bodies apart and which touching flags, velocities and drags
 * follow. The helpers build a body with a movement for this frame, a test calls separate or one of
 * its relatives once, and the results are compared with hand-worked numbers. Overlap is judged
 * against how far both bodies moved, so where a body came from matters as much as where it stands.
 * separate moves bodies and sets flags, while updateTouchingFlags sets flags alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flixel/CollisionDragRule.h"
#include "flixel/FlxObject.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel {
namespace {

using runtime::make;
using runtime::Ref;
using util::FlxDirectionFlags;

const FlxDirectionFlags LEFT = FlxDirectionFlags::LEFT;
const FlxDirectionFlags RIGHT = FlxDirectionFlags::RIGHT;
const FlxDirectionFlags UP = FlxDirectionFlags::UP;
const FlxDirectionFlags DOWN = FlxDirectionFlags::DOWN;
const FlxDirectionFlags NONE = FlxDirectionFlags::NONE;

// A 10 x 10 object that was at (fromX, fromY) at the start of the frame and
// stands at (x, y) now.
Ref<FlxObject> moved(double fromX, double fromY, double x, double y, double size = 10) {
  // The constructor's position counts as the one at the start of the frame; the setters then
  // change the current position alone, and the difference is the movement that separate works
  // with.
  auto o = make<FlxObject>(fromX, fromY, size, size);
  o->set_x(x);
  o->set_y(y);
  return o;
}

// Has no movement of its own unless a test sets its position afterwards, and cannot be pushed, so
// the other body takes the whole correction.
Ref<FlxObject> wall(double x, double y, double size = 10) {
  auto o = make<FlxObject>(x, y, size, size);
  o->set_immovable(true);
  return o;
}

// A tilemap whose tile search hands every tile to the callback (the tile
// first, unless flipped) and reports whether any of them collided.
class FakeTilemap : public FlxObject {
  RUNTIME_OBJECT(FakeTilemap)
 public:
  void construct() {
    FlxObject::construct();
    // Set after the base construct so that the base cannot replace it. The type sends separate to
    // the tile search instead of treating the map as one large box.
    flixelType = 3;
  }
  std::vector<Ref<FlxObject>> tiles;
};

RUNTIME_REGISTER() {
  // The search is registered by name because it is called through reflection. a[0] is the object
  // to test and a[1] the callback that handles one tile.
  runtime::ClassBuilder<FakeTilemap>("test.collision.FakeTilemap", "flixel.FlxObject")
      .rawMethod("overlapsWithCallback", 4, [](FakeTilemap* map, runtime::Args a) {
        bool any = false;
        for (const auto& tile : map->tiles) {
          const runtime::Dynamic pair[] = {runtime::Dynamic(tile), a[0]};
          // There is no early exit on a hit: later tiles must still be handled, since each call
          // can move the object and set flags of its own.
          if (runtime::Reflect::callMethod(runtime::Dynamic(), a[1], pair).isTrue()) any = true;
        }
        return runtime::Dynamic(any);
      });
}

TEST(FlxObjectCollision, TilemapsAreTestedTileByTile) {
  auto map = make<FakeTilemap>();
  map->tiles = {wall(12, 0), wall(12, 10), wall(40, 0)};
  for (bool mapFirst : {true, false}) {
    auto o = moved(0, 0, 5, 0);
    EXPECT_TRUE(mapFirst ? FlxObject::separate(map.get(), o.get()) : FlxObject::separate(o.get(), map.get()));
    // The right edge stands at 15 and the tile begins at 12, so the object goes back by 3, from 5
    // to 2, whichever argument comes first.
    EXPECT_DOUBLE_EQ(o->x, 2) << mapFirst;
    EXPECT_EQ(o->touching, RIGHT) << mapFirst;
    EXPECT_EQ(map->tiles[0]->touching, LEFT) << mapFirst;
    EXPECT_EQ(map->tiles[2]->touching, NONE) << mapFirst;
    // The second pass reuses the tiles; an old LEFT here would let its check succeed without a new
    // contact.
    map->tiles[0]->touching = NONE;
  }
  // An immovable object never collides with an immovable tilemap.
  map->set_immovable(true);
  auto still = wall(0, 0);
  // Moves the body after it was made immovable, which gives it the movement of 5 that a contact
  // needs.
  still->set_x(5);
  EXPECT_FALSE(FlxObject::separate(still.get(), map.get()));
  EXPECT_TRUE(FlxObject::updateTouchingFlags(still.get(), map.get()));
}

TEST(FlxObjectCollision, ObjectRunningIntoWallStopsAtItsFace) {
  auto o = moved(0, 0, 5, 0);
  o->velocity->set_x(100);
  auto w = wall(12, 0);
  // Measured on a pair of its own: 5 + 10 - 12 = 3, which is the distance the object is pushed
  // back below.
  EXPECT_DOUBLE_EQ(FlxObject::computeOverlapX(moved(0, 0, 5, 0).get(), wall(12, 0).get()), 3);

  EXPECT_TRUE(FlxObject::separate(o.get(), w.get()));
  EXPECT_DOUBLE_EQ(o->x, 2);
  EXPECT_DOUBLE_EQ(o->velocity->x, 0);
  EXPECT_EQ(o->touching, RIGHT);
  EXPECT_EQ(w->touching, LEFT);
  EXPECT_DOUBLE_EQ(w->x, 12);
}

TEST(FlxObjectCollision, ContactsThatDoNotCount) {
  struct Case {
    const char* name;
    Ref<FlxObject> a, b;
  };
  // The same contact as a run into a wall at 12, with an overlap of 3; without RIGHT in the
  // allowed sides it must be ignored.
  auto noRight = moved(0, 0, 5, 0);
  noRight->set_allowCollisions(FlxDirectionFlags::ANY.without(RIGHT));
  // In the second case both moved 2 to the right, so nothing tells which side was hit although
  // they overlap by 5. In the last one the swept box ends at 15, exactly where the wall begins,
  // and shared edges are not an overlap.
  const Case cases[] = {
      // Overlap 9 is deeper than the movement 1 + 0 + SEPARATE_BIAS 4.
      {"beyond the maximum overlap", moved(4, 0, 5, 0), wall(6, 0)},
      {"equal movement while overlapping", moved(0, 0, 2, 0), moved(5, 0, 7, 0)},
      {"resting in overlap", moved(0, 0, 0, 0), moved(5, 5, 5, 5)},
      {"side excluded by allowCollisions", noRight, wall(12, 0)},
      {"swept boxes apart", moved(0, 0, 5, 0), wall(15, 0)},
  };
  for (const Case& c : cases) {
    const double ax = c.a->x, bx = c.b->x;
    EXPECT_FALSE(FlxObject::separate(c.a.get(), c.b.get())) << c.name;
    EXPECT_EQ(c.a->touching, NONE) << c.name;
    EXPECT_EQ(c.b->touching, NONE) << c.name;
    EXPECT_DOUBLE_EQ(c.a->x, ax) << c.name;
    EXPECT_DOUBLE_EQ(c.b->x, bx) << c.name;
  }
}

TEST(FlxObjectCollision, ExcludedRightSideStillStopsOnTheLeft) {
  auto o = moved(20, 0, 15, 0);
  o->set_allowCollisions(FlxDirectionFlags::ANY.without(RIGHT));
  auto w = wall(6, 0);
  EXPECT_TRUE(FlxObject::separate(o.get(), w.get()));
  // Moving left from 20 to 15, the object overlaps the wall's right face at 16 by 1 and is set
  // back onto it. The hit is on its left side, which is still allowed.
  EXPECT_DOUBLE_EQ(o->x, 16);
  EXPECT_EQ(o->touching, LEFT);
  EXPECT_EQ(w->touching, RIGHT);
}

TEST(FlxObjectCollision, HeadOnVelocityExchange) {
  struct Case {
    double elasticity;
    double v1, v2;
  };
  // Equal masses of opposite speed average 0 and would swap to -100 and 100. Elasticity says how
  // much of the way from the average to the swap is taken: 0.5 gives -50 and 50.
  const Case cases[] = {{0, 0, 0}, {1, -100, 100}, {0.5, -50, 50}};
  for (const Case& c : cases) {
    // Each moved 2 towards the other; they overlap by 4.
    auto a = moved(0, 0, 2, 0);
    auto b = moved(10, 0, 8, 0);
    a->velocity->set_x(100);
    b->velocity->set_x(-100);
    a->elasticity = b->elasticity = c.elasticity;
    EXPECT_TRUE(FlxObject::separate(a.get(), b.get()));
    // Neither is immovable, so the overlap of 4 is shared: 2 - 2 = 0 and 8 + 2 = 10.
    EXPECT_DOUBLE_EQ(a->x, 0) << c.elasticity;
    EXPECT_DOUBLE_EQ(b->x, 10) << c.elasticity;
    EXPECT_DOUBLE_EQ(a->velocity->x, c.v1) << c.elasticity;
    EXPECT_DOUBLE_EQ(b->velocity->x, c.v2) << c.elasticity;
  }
}

TEST(FlxObjectCollision, BounceOffWallWithElasticity) {
  struct Case {
    double elasticity, velocity;
  };
  for (const Case& c : {Case{0, 0}, Case{1, -100}}) {
    auto o = moved(0, 0, 5, 0);
    o->velocity->set_x(100);
    o->elasticity = c.elasticity;
    // The temporary wall lives until the call is over, which is enough because only the object is
    // looked at afterwards.
    FlxObject::separate(o.get(), wall(12, 0).get());
    EXPECT_DOUBLE_EQ(o->velocity->x, c.velocity) << c.elasticity;
  }
}

TEST(FlxObjectCollision, MassesThatCannotWeighLeaveVelocitiesAlone) {
  for (double mass : {0.0, -1.0}) {
    auto a = moved(0, 0, 2, 0);
    auto b = moved(10, 0, 8, 0);
    a->velocity->set_x(100);
    b->velocity->set_x(-100);
    a->mass = b->mass = mass;
    EXPECT_TRUE(FlxObject::separate(a.get(), b.get()));
    // The push apart does not depend on mass, so it still happens. Only the exchange is left out,
    // which with two masses of 0 would have no total to divide by.
    EXPECT_DOUBLE_EQ(a->x, 0) << mass;
    EXPECT_DOUBLE_EQ(a->velocity->x, 100) << mass;
    EXPECT_DOUBLE_EQ(b->velocity->x, -100) << mass;
  }
}

TEST(FlxObjectCollision, TwoImmovableObjectsOnlyGetTouchingFlags) {
  auto a = wall(0, 0);
  a->set_x(5);
  auto b = wall(12, 0);
  // Neither body can give way, so separate reports no contact and sets no flags, although they
  // overlap by 3.
  EXPECT_FALSE(FlxObject::separate(a.get(), b.get()));
  EXPECT_EQ(a->touching, NONE);
  EXPECT_EQ(b->touching, NONE);

  EXPECT_TRUE(FlxObject::updateTouchingFlags(a.get(), b.get()));
  EXPECT_EQ(a->touching, RIGHT);
  EXPECT_EQ(b->touching, LEFT);
  EXPECT_DOUBLE_EQ(a->x, 5);
}

TEST(FlxObjectCollision, UpdateTouchingFlagsIgnoresTheMaximumOverlap) {
  auto o = moved(4, 0, 5, 0);
  auto w = wall(6, 0);
  // The overlap of 9 exceeds the limit of 5 that makes separate refuse this very pair, yet the
  // flags are set.
  EXPECT_TRUE(FlxObject::updateTouchingFlagsX(o.get(), w.get()));
  // Neither body moved vertically, so there is no contact on that axis.
  EXPECT_FALSE(FlxObject::updateTouchingFlagsY(o.get(), w.get()));
  EXPECT_EQ(o->touching, RIGHT);
  EXPECT_DOUBLE_EQ(o->x, 5);
}

TEST(FlxObjectCollision, LandingOnMovingPlatform) {
  struct Case {
    const char* name;
    int32_t rule;
    bool platformImmovable;
    double platformMass;
    // 23 when the rider is carried along, its own 20 plus the platform's 3; otherwise it stays at
    // 20.
    double expectedX;
  };
  const Case cases[] = {
      {"immovable carrier, default rule", CollisionDragRule::DRAG_IF_IMMOVABLE, true, 1, 23},
      {"never drag", CollisionDragRule::NEVER_DRAG, true, 1, 20},
      {"movable carrier, default rule", CollisionDragRule::DRAG_IF_IMMOVABLE, false, 1, 20},
      {"movable carrier, always", CollisionDragRule::ALWAYS_DRAG, false, 1, 23},
      {"movable heavier carrier", CollisionDragRule::DRAG_IF_HEAVIER, false, 5, 23},
      {"movable lighter carrier", CollisionDragRule::DRAG_IF_HEAVIER, false, 0.5, 20},
      {"unknown rule", 7, true, 1, 20},
  };
  for (const Case& c : cases) {
    // Falls 4 onto the platform's top at y 10, which moved 3 to the right.
    auto o = moved(20, -4, 20, 2);
    o->collisionXDrag = c.rule;
    auto platform = make<FlxObject>(17, 10, 40, 10);
    platform->set_x(20);
    platform->set_immovable(c.platformImmovable);
    // Weighed against the rider's mass, which the test leaves at its default: 5 counts as heavier
    // and 0.5 does not.
    platform->mass = c.platformMass;
    EXPECT_TRUE(FlxObject::separate(o.get(), platform.get())) << c.name;
    EXPECT_TRUE(o->isTouching(FlxDirectionFlags::FLOOR)) << c.name;
    if (c.platformImmovable) {
      // The rider sinks in by 2, from a bottom edge of 12 to a top of 10. A movable platform takes
      // part of that, so the exact height is expected only for an immovable one.
      EXPECT_DOUBLE_EQ(o->y, 0) << c.name;
    }
    EXPECT_DOUBLE_EQ(o->x, c.expectedX) << c.name;
  }
}

TEST(FlxObjectCollision, DragRulesAreReadableByName) {
  const runtime::Dynamic rules(runtime::Type::resolveClass("flixel.CollisionDragRule"));
  // The constants and the static methods have to be found under these names at run time, so
  // renaming them breaks lookups that the compiler cannot see.
  EXPECT_EQ(runtime::Reflect::field(rules, runtime::Symbol("DRAG_IF_HEAVIER")).asInt(), 3);
  const runtime::Dynamic objectClass(runtime::Type::resolveClass("flixel.FlxObject"));
  EXPECT_TRUE(runtime::Reflect::isFunction(runtime::Reflect::field(objectClass, runtime::Symbol("separate"))));
}

TEST(FlxObjectCollision, CarrierMustBeActiveAndMoving) {
  auto platform = wall(0, 0);
  auto rider = make<FlxObject>();
  EXPECT_TRUE(FlxObject::allowCollisionDrag(CollisionDragRule::ALWAYS_DRAG, rider.get(), platform.get()));
  platform->set_moves(false);
  EXPECT_FALSE(FlxObject::allowCollisionDrag(CollisionDragRule::ALWAYS_DRAG, rider.get(), platform.get()));
  // Restored before the other condition is dropped, so that the last refusal can come only from
  // active being false.
  platform->set_moves(true);
  platform->active = false;
  EXPECT_FALSE(FlxObject::allowCollisionDrag(CollisionDragRule::ALWAYS_DRAG, rider.get(), platform.get()));
}

TEST(FlxObjectCollision, TouchingLastsUntilTheNextUpdate) {
  auto o = moved(0, -4, 0, 2);
  auto floor = wall(0, 10);
  FlxObject::separate(o.get(), floor.get());
  EXPECT_TRUE(o->isTouching(FlxDirectionFlags::FLOOR));
  EXPECT_TRUE(o->justTouched(FlxDirectionFlags::FLOOR));
  // Even an update of no length closes the frame: the current flags move to wasTouching and
  // touching starts empty.
  o->update(0);
  EXPECT_FALSE(o->isTouching(FlxDirectionFlags::FLOOR));
  EXPECT_EQ(o->wasTouching, DOWN);
  // The floor was not updated, so its flag is still there; each object clears its own.
  EXPECT_EQ(floor->touching, UP);
}

TEST(FlxObjectCollision, LegacyExchangeSwapsEqualMasses) {
  auto a = moved(0, 0, 2, 0);
  auto b = moved(10, 0, 8, 0);
  a->velocity->set_x(100);
  b->velocity->set_x(-100);
  a->elasticity = b->elasticity = 1;
  // The overlap is handed in and not measured: the bodies really overlap by 4, but each gives way
  // by half of the given 2.
  FlxObject::legacySeparateX(a.get(), b.get(), 2);
  EXPECT_DOUBLE_EQ(a->x, 1);
  EXPECT_DOUBLE_EQ(b->x, 9);
  EXPECT_DOUBLE_EQ(a->velocity->x, -100);
  EXPECT_DOUBLE_EQ(b->velocity->x, 100);
}

}  // namespace
}  // namespace flixel
