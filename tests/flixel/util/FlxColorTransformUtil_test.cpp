/*
 * Checks which multipliers and offsets of a colour transform count as changed, and that reset
 * brings a transform back to identity.
 */
#include "flixel/util/FlxColorTransformUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace flixel::util {
namespace {

using U = FlxColorTransformUtil;
using T = platform::geom::ColorTransform;

TEST(FlxColorTransformUtil, Questions) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    T transform;
    bool rgbMul, rgbaMul, rgbOff, rgbaOff;
  };
  // The constructor takes four multipliers and then four offsets, each in the order red, green,
  // blue, alpha. A change in alpha alone shows only in the RGBA questions. NaN counts as a change
  // because it compares unequal to both 1 and 0.
  const Case cases[] = {
      {"identity", T(), false, false, false, false},
      {"alpha multiplier", T(1, 1, 1, 0.5), false, true, false, false},
      {"green multiplier", T(1, 2, 1, 1), true, true, false, false},
      {"alpha offset", T(1, 1, 1, 1, 0, 0, 0, 10), false, false, false, true},
      {"blue offset", T(1, 1, 1, 1, 0, 0, -3, 0), false, false, true, true},
      {"NaN multiplier", T(nan, 1, 1, 1), true, true, false, false},
      {"NaN offset", T(1, 1, 1, 1, 0, nan, 0, 0), false, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U::hasRGBMultipliers(c.transform), c.rgbMul) << c.name;
    EXPECT_EQ(U::hasRGBAMultipliers(c.transform), c.rgbaMul) << c.name;
    EXPECT_EQ(U::hasRGBOffsets(c.transform), c.rgbOff) << c.name;
    EXPECT_EQ(U::hasRGBAOffsets(c.transform), c.rgbaOff) << c.name;
  }
}

TEST(FlxColorTransformUtil, ResetGivesIdentity) {
  T t(0.1, 0.2, 0.3, 0.4, 5, 6, 7, 8);
  // reset works in place and returns the same object, not a copy.
  EXPECT_EQ(&U::reset(t), &t);
  EXPECT_TRUE(t.isIdentity());
  EXPECT_FALSE(U::hasRGBAMultipliers(t) || U::hasRGBAOffsets(t));
}

}  // namespace
}  // namespace flixel::util
