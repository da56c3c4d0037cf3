#include "flixel/math/FlxVelocity.h"

#include <gtest/gtest.h>

#include <numbers>

#include "flixel/FlxObject.h"
#include "flixel/math/FlxPoint.h"

namespace flixel::math {
namespace {

TEST(FlxVelocity, ComputeVelocity) {
  struct Case {
    double velocity, acceleration, drag, max, elapsed, expected;
  };
  const Case cases[] = {
      {10, 0, 4, 0, 1, 6},      // drag slows
      {3, 0, 4, 0, 1, 0},       // drag stops at 0, never past it
      {-3, 0, 4, 0, 1, 0},      //
      {-10, 0, 4, 0, 1, -6},    //
      {0, 100, 50, 30, 1, 30},  // acceleration wins over drag, then the cap
      {0, -100, 0, 30, 1, -30},
      {500, 0, 0, 0, 1, 500},   // a max of 0 is no limit
      {10, 0, 4, 0, 0.5, 8},    // drag scales with time
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.expected)
        << c.velocity << " " << c.acceleration << " " << c.drag << " " << c.max;
}

TEST(FlxVelocity, VelocityFromAngleIsANewPlainPoint) {
  FlxPoint v = FlxVelocity::velocityFromAngle(90, 10);
  EXPECT_NEAR(v->x, 0, 1e-12);
  EXPECT_NEAR(v->y, 10, 1e-12);
  EXPECT_FALSE(v->_weak);
  v->put();
}

TEST(FlxVelocity, AccelerateFromAngleSplitsAccelerationAndCap) {
  auto o = runtime::make<FlxObject>();
  o->velocity->set(4, 4);
  FlxVelocity::accelerateFromAngle(o.get(), std::numbers::pi / 2, 10, 20, false);
  EXPECT_EQ(o->velocity->x, 4);  // kept
  EXPECT_NEAR(o->acceleration->x, 0, 1e-9);
  EXPECT_NEAR(o->acceleration->y, 10, 1e-9);
  EXPECT_NEAR(o->maxVelocity->x, 0, 1e-9);
  EXPECT_NEAR(o->maxVelocity->y, 20, 1e-9);
  FlxVelocity::accelerateFromAngle(o.get(), std::numbers::pi, 10, 20);
  EXPECT_EQ(o->velocity->x, 0);
  EXPECT_NEAR(o->acceleration->x, -10, 1e-9);
  EXPECT_NEAR(o->maxVelocity->x, 20, 1e-9);  // a cap is never negative
}

}  // namespace
}  // namespace flixel::math
