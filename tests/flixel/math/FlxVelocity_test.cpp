/*
 * Checks FlxVelocity's static helpers, first the formula that advances one velocity by one time
 * step, then the calls that aim objects and sprites. The aiming calls write their result into the
 * velocity, acceleration and maxVelocity of the object passed in, and no test here runs an update,
 * so positions stay put between calls. Results that go through sines and cosines are compared with
 * a small tolerance, while the plain formula is compared exactly.
 */
#include "flixel/math/FlxVelocity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxPoint.h"

namespace flixel::math {
namespace {

TEST(FlxVelocity, ComputeVelocity) {
  struct Case {
    double velocity, acceleration, drag, max, elapsed, expected;
  };
  // Drag counts only when acceleration is 0: 10 - 4 * 0.5 gives 8, while 0 + 100 * 1 ignores the
  // drag of 50 and is then cut to 30. With a limit of -5, 1 is above -5 and becomes -5, and -9 is
  // below 5 and becomes 5.
  const Case cases[] = {
      {10, 0, 4, 0, 1, 6},      // drag slows
      {3, 0, 4, 0, 1, 0},       // drag stops at 0, never past it
      {-3, 0, 4, 0, 1, 0},      //
      {-10, 0, 4, 0, 1, -6},    //
      {0, 100, 50, 30, 1, 30},  // acceleration wins over drag, then the cap
      {0, -100, 0, 30, 1, -30},
      {500, 0, 0, 0, 1, 500},   // a max of 0 is no limit
      {10, 0, 4, 0, 0.5, 8},    // drag scales with time
      {20, 0, 0, 30, 1, 20},    // within the limit, either way
      {-20, 0, 0, 30, 1, -20},  //
      {30, 0, 0, 30, 1, 30},    // on it
      {45, 0, 0, 30, 1, 30},    // past it, either way
      {-45, 0, 0, 30, 1, -30},  //
      {1, 0, 0, -5, 1, -5},     // a negative limit is compared as it is
      {-9, 0, 0, -5, 1, 5},     //
      {0, 0, 0, -5, 1, 0},      // but a velocity of 0 is never limited
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlxVelocity::computeVelocity(c.velocity, c.acceleration, c.drag, c.max, c.elapsed), c.expected)
        << c.velocity << " " << c.acceleration << " " << c.drag << " " << c.max;
  // A negative zero keeps its sign, and a limit that is not a number limits nothing.
  EXPECT_TRUE(std::signbit(FlxVelocity::computeVelocity(-0.0, 0, 0, -5, 1)));
  EXPECT_TRUE(std::signbit(FlxVelocity::computeVelocity(-0.0, 0, 0, 30, 1)));
  // Comparisons with NaN are false, so neither side of the limit applies and 45 passes through.
  EXPECT_EQ(FlxVelocity::computeVelocity(45, 0, 0, std::nan(""), 1), 45);
  EXPECT_TRUE(std::isnan(FlxVelocity::computeVelocity(std::nan(""), 0, 0, 30, 1)));
}

TEST(FlxVelocity, VelocityFromAngleIsANewPlainPoint) {
  // This angle is in degrees, and 90 points along positive y. The cosine of a right angle is not
  // exactly 0 in floating point, hence the tolerance.
  FlxPoint v = FlxVelocity::velocityFromAngle(90, 10);
  EXPECT_NEAR(v->x, 0, 1e-12);
  EXPECT_NEAR(v->y, 10, 1e-12);
  // The point is not weak, so the caller has to put it back.
  EXPECT_FALSE(v->_weak);
  v->put();
}

TEST(FlxVelocity, AccelerateFromAngleSplitsAccelerationAndCap) {
  auto o = runtime::make<FlxObject>();
  o->velocity->set(4, 4);
  // Here the angle is in radians, unlike velocityFromAngle. The final false keeps the current
  // velocity; the later call omits it and the velocity is reset to 0.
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


TEST(FlxVelocitySprites, MoveTowardsAtASpeedOrWithinATime) {
  struct Case {
    // Speed is in pixels per second and maxTime in milliseconds. A maxTime other than 0 replaces
    // the speed: 300 pixels in 2000 ms need 150, and 300 / 7 = 42.86 is expected as 42, with the
    // fraction dropped.
    double speed, maxTime, vx, vy;
  } cases[] = {{60, 0, 60, 0}, {10, 0, 10, 0}, {60, 2000, 150, 0}, {60, 7000, 42, 0}};
  for (const Case& c : cases) {
    auto source = runtime::make<FlxSprite>(0.0, 0.0);
    // Aiming starts from position plus origin, here (5, 5), so the point (305, 5) is exactly 300
    // pixels away along x.
    source->origin->set(5, 5);
    FlxVelocity::moveTowardsPoint(source.get(), FlxPoint::weak(305, 5), c.speed, c.maxTime);
    EXPECT_NEAR(source->velocity->x, c.vx, 1e-9) << c.speed << " " << c.maxTime;
    EXPECT_NEAR(source->velocity->y, c.vy, 1e-9);
    // The target's origin counts too: it aims at (5, 305), again 300 pixels away but along y, so
    // the same expected speed moves to the other axis.
    auto dest = runtime::make<FlxSprite>(0.0, 300.0);
    dest->origin->set(5, 5);
    FlxVelocity::moveTowardsObject(source.get(), dest.get(), c.speed, c.maxTime);
    EXPECT_NEAR(source->velocity->x, 0, 1e-9);
    EXPECT_NEAR(source->velocity->y, c.vx, 1e-9);
  }
}

TEST(FlxVelocitySprites, AccelerateTowardsStopsAndCapsEachAxis) {
  auto source = runtime::make<FlxSprite>(0.0, 0.0);
  auto dest = runtime::make<FlxSprite>(-30.0, 40.0);
  source->velocity->set(9, 9);
  // The offset (-30, 40) is 50 long, giving the direction (-0.6, 0.8). Acceleration 100 splits
  // into -60 and 80, and the cap 50 into 30 and 40, stored without sign.
  FlxVelocity::accelerateTowardsObject(source.get(), dest.get(), 100, 50);
  EXPECT_EQ(source->velocity->x, 0);
  EXPECT_EQ(source->velocity->y, 0);
  EXPECT_NEAR(source->acceleration->x, -60, 1e-9);
  EXPECT_NEAR(source->acceleration->y, 80, 1e-9);
  EXPECT_NEAR(source->maxVelocity->x, 30, 1e-9);
  EXPECT_NEAR(source->maxVelocity->y, 40, 1e-9);
  FlxVelocity::accelerateTowardsPoint(source.get(), FlxPoint::weak(0, -10), 10, 10);
  EXPECT_NEAR(source->acceleration->y, -10, 1e-9);
}

TEST(FlxVelocitySprites, VelocityFromFacing) {
  using util::FlxDirectionFlags;
  struct Case {
    FlxDirectionFlags facing;
    double x, y;
  } cases[] = {{FlxDirectionFlags::LEFT, -5, 0}, {FlxDirectionFlags::RIGHT, 5, 0}, {FlxDirectionFlags::DOWN, 0, 5}};
  for (const Case& c : cases) {
    auto sprite = runtime::make<FlxSprite>();
    sprite->set_facing(c.facing);
    // The full speed goes along the facing, and down is positive y. Each call returns a point that
    // the test puts back.
    FlxPoint v = FlxVelocity::velocityFromFacing(sprite.get(), 5);
    EXPECT_NEAR(v->x, c.x, 1e-9);
    EXPECT_NEAR(v->y, c.y, 1e-9);
    v->put();
  }
}

}  // namespace
}  // namespace flixel::math
