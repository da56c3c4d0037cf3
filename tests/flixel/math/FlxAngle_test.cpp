#include "flixel/math/FlxAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace flixel::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FlxAngle, WrapAngle) {
  struct Case {
    double angle, expected;
  };
  const Case cases[] = {{540, 180}, {-540, -180}, {181, -179}, {-180, -180}, {180, 180},
                        {0, 0},     {359.5, -0.5}, {-181, 179}, {360 * 100 + 10, 10}, {-360 * 100 - 10, -10}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FlxAngle::wrapAngle(c.angle), c.expected) << c.angle;
}

TEST(FlxAngle, WrapAngleReturnsAtOnceForHugeAndNonFiniteAngles) {
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(kInf)));
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(-kInf)));
  EXPECT_TRUE(std::isnan(FlxAngle::wrapAngle(NAN)));
  double big = FlxAngle::wrapAngle(1e300);
  EXPECT_GE(big, -180);
  EXPECT_LE(big, 180);
  EXPECT_DOUBLE_EQ(big, FlxAngle::wrapAngle(std::fmod(1e300, 360)));
}

TEST(FlxAngle, DirectionsAndConversions) {
  EXPECT_DOUBLE_EQ(FlxAngle::degreesFromOrigin(0, 1), 90);  // straight below
  EXPECT_DOUBLE_EQ(FlxAngle::degreesFromOrigin(0, -1), -90);
  EXPECT_EQ(FlxAngle::angleFromOrigin(0, 0), 0);
  EXPECT_DOUBLE_EQ(FlxAngle::angleFromOrigin(0, 1, true), 90);
  EXPECT_DOUBLE_EQ(FlxAngle::asDegrees(M_PI), 180);
  EXPECT_DOUBLE_EQ(FlxAngle::asRadians(90), M_PI / 2);
  EXPECT_DOUBLE_EQ(FlxAngle::get_TO_DEG() * FlxAngle::get_TO_RAD(), 1);
}

}  // namespace
}  // namespace flixel::math
