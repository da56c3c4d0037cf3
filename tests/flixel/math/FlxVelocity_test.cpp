#include "flixel/math/FlxVelocity.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace flixel::math
