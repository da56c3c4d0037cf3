/*
 * Checks number conversion, 32-bit arithmetic and number parsing against tables of inputs and
 * expected results. The two truncating conversions agree inside the int range and part outside it:
 * one wraps, the other stops at the nearest limit. The parsers also differ in how they report text
 * without a number. The tests share no changing state and can run in any order.
 */
#include "runtime/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Error.h"

namespace {

using namespace runtime;

struct IntCase {
  double in;
  int32_t out;
};

// Past the range the low 32 bits are kept: 4294967301 is 2^32 + 5 and gives 5. Infinities give 0,
// but NaN gives the lowest int.
TEST(Numbers, FloatToIntTruncatesTo32Bits) {
  const double inf = std::numeric_limits<double>::infinity();
  // The lowest int is written as -2147483647 - 1 because 2147483648 doesn't fit an int, so
  // negating that literal would yield a wider type.
  const IntCase cases[] = {
      {1.9, 1},
      {-1.9, -1},
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483647 - 1},
      {4294967296.0 + 5, 5},
      {-4294967296.0 - 5, -5},
      {1e19, static_cast<int32_t>(static_cast<uint32_t>(std::fmod(1e19, 4294967296.0)))},
      {inf, 0},
      {-inf, 0},
      {std::nan(""), -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(num::floatToInt(c.in), c.out) << c.in;
}

// Here 4294967301 gives 2147483647, not 5, and NaN gives 0, not the lowest int. The fraction goes
// first, so -2147483648.9 is still the lowest int itself.
TEST(Numbers, CheckedIntTruncatesTowardZeroAndSaturatesInsteadOfWrapping) {
  const double inf = std::numeric_limits<double>::infinity();
  const IntCase cases[] = {
      {2.9, 2},
      {23.9, 23},
      {-2.9, -2},
      {-0.0, 0},
      {0.999999, 0},
      {2147483646.5, 2147483646},
      {2147483647.0, 2147483647},
      {2147483647.5, 2147483647},
      {2147483648.0, 2147483647},
      {4294967296.0 + 5, 2147483647},
      {1e308, 2147483647},
      {inf, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.9, -2147483647 - 1},
      {-2147483649.0, -2147483647 - 1},
      {-1e308, -2147483647 - 1},
      {-inf, -2147483647 - 1},
      {std::nan(""), 0},
      {-std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(num::checkedInt(c.in), c.out) << c.in;
}

// Halves go upward, not away from zero: -1.5 + 0.5 is -1, whose floor is -1.
TEST(Numbers, RoundToIntIsFloorOfHalfUp) {
  const IntCase cases[] = {{0.5, 1}, {-0.5, 0}, {-1.5, -1}, {2.4999, 2}, {std::nan(""), -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(num::roundToInt(c.in), c.out) << c.in;
}

TEST(Numbers, FloatTextIsGeneralFormatWith15Digits) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {2.0, "2"},       {1e-5, "1e-05"},      {0.1, "0.1"},           {1.5, "1.5"},
      {1e21, "1e+21"},  {-0.0, "-0"},         {1.0 / 3, "0.333333333333333"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {std::nan(""), "NaN"}, {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(num::formatFloat(c.in), c.out);
}

TEST(Numbers, IntArithmeticWrapsAndModByZeroThrows) {
  EXPECT_EQ(num::add(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(num::mul(65536, 65536), 0);
  EXPECT_EQ(num::neg(INT32_MIN), INT32_MIN);
  EXPECT_EQ(num::mod(-7, 3), -1);
  // The quotient 2147483648 doesn't fit an int, so a plain C++ remainder would be undefined here;
  // the result has to be 0.
  EXPECT_EQ(num::mod(INT32_MIN, -1), 0);
  EXPECT_EQ(num::ushr(-1, 1), 2147483647);
  // The shift count is taken modulo 32: 33 becomes 1, and 1 shifted by 1 is 2.
  EXPECT_EQ(num::shl(1, 33), 2);
  try {
    num::mod(5, 0);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    EXPECT_TRUE(e.value().isString());
  }
}

// Text without a number reads as 0 through the leading functions, as no value through parseInt and
// as NaN through parseFloat. An exponent without digits is dropped, so "1e" is 1.
TEST(Numbers, ReadingNumbersFromText) {
  EXPECT_EQ(num::leadingInt("  -42abc"), -42);
  EXPECT_EQ(num::leadingInt("abc"), 0);
  EXPECT_DOUBLE_EQ(num::leadingFloat(" 3.5e2x"), 350);
  EXPECT_DOUBLE_EQ(num::leadingFloat("1e"), 1);
  EXPECT_EQ(num::leadingFloat("."), 0);
  EXPECT_EQ(num::parseInt("0x1F"), 31);
  EXPECT_EQ(num::parseInt(" 12px"), 12);
  EXPECT_FALSE(num::parseInt("px").has_value());
  EXPECT_TRUE(std::isnan(num::parseFloat("abc")));
  EXPECT_DOUBLE_EQ(num::parseFloat("-2.5"), -2.5);
}

}  // namespace
