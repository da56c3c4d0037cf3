/*
 * Pins down the number helpers with small tables of worked values, mostly at the edges where a
 * plausible rewrite would differ: crossed bounds, negative numbers, values that are not finite.
 * The last test also checks through the class registry which helpers belong to an instance and
 * which are static.
 */
#include "tempra/utils/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Symbol.h"

namespace {

using tempra::utils::MathUtil;

TEST(MathUtil, WrapJumpsToTheOtherEnd) {
  struct Case {
    // Not a modulo: any value past one end lands exactly on the other, so 3.5 gives 0, not 0.5.
    // Both ends themselves are kept.
    double value, expected;
  } cases[] = {{-1, 3}, {3.5, 0}, {3, 3}, {0, 0}, {1.5, 1.5}};
  for (const Case& c : cases) EXPECT_EQ(MathUtil::wrap(c.value, 0, 3), c.expected) << c.value;
}

TEST(MathUtil, FloorDecimal) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {{2.75, 1, 2.7}, {-2.75, 1, -2.8}, {2.7, 0, 2}, {2.7, -3, 2}, {1.23456, 3, 1.234}, {-0.5, 0, -1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MathUtil::floorDecimal(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  // Converted by the runtime's rule, never undefined.
  EXPECT_EQ(MathUtil::floorDecimal(std::nan(""), 0), -2147483648.0);
  EXPECT_EQ(MathUtil::floorDecimal(std::numeric_limits<double>::infinity(), 2), 0.0);
}

TEST(MathUtil, Lerps) {
  double saved = flixel::FlxG::elapsed;
  flixel::FlxG::elapsed = 1.0 / 60;
  EXPECT_DOUBLE_EQ(MathUtil::fpsLerp(0, 10, 0.1), 1);
  EXPECT_DOUBLE_EQ(MathUtil::betterLerp(0, 10, 0.1), 1);
  EXPECT_EQ(MathUtil::betterLerp(5, 5.0005, 0.0), 5.0005) << "snaps onto the target";
  flixel::FlxG::elapsed = 1.0 / 30;
  // Twice the frame time doubles the ratio, 0.1 to 0.2, and so gives 2; compounding two short
  // frames would give 1.9.
  EXPECT_DOUBLE_EQ(MathUtil::fpsLerp(0, 10, 0.1), 2);
  flixel::FlxG::elapsed = saved;
}

TEST(MathUtil, NumberArray) {
  // The end is left out, and a missing start counts as 0.
  EXPECT_EQ(MathUtil::numberArray(2, 5), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(MathUtil::numberArray(std::nullopt, 3), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(MathUtil::numberArray(5, 2).empty());
}

TEST(MathUtil, IntClampIsAnInstanceOperationWhereMaxWins) {
  // With minimum 10 and maximum 0 the maximum wins.
  EXPECT_EQ(MathUtil().intClamp(5, 10, 0), 0);
  EXPECT_EQ(MathUtil().intClamp(-3, 0, 9), 0);
  const runtime::ClassInfo* info = runtime::Registry::findClass("tempra.utils.MathUtil");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->method(runtime::Symbol("intClamp")), nullptr);
  EXPECT_EQ(info->staticMember(runtime::Symbol("intClamp")), nullptr);
  EXPECT_NE(info->staticMember(runtime::Symbol("floorDecimal")), nullptr);
}

}  // namespace
