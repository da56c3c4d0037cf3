/*
 * Backs the script class "Math" with the C++ library. `floor`, `ceil` and `round` end in
 * `num::floatToInt` and give an Int, while `ffloor`, `fceil` and `fround` stay in double and keep
 * large values intact.
 */
#include "runtime/Math.h"

#include <cmath>
#include <limits>
#include <random>

#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"

namespace runtime {

// Rounding comes before the conversion, which by itself truncates toward zero: -1.5 gives -2 here,
// not -1. NaN gives -2147483648 and an infinity gives 0.
int32_t Math::floor(double v) { return num::floatToInt(std::floor(v)); }
int32_t Math::ceil(double v) { return num::floatToInt(std::ceil(v)); }
int32_t Math::round(double v) { return num::floatToInt(std::floor(v + 0.5)); }

double Math::min(double a, double b) {
  // A comparison with NaN is false, so without this test min(NaN, 1) would return 1 while min(1,
  // NaN) returned NaN.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return a < b ? a : b;
}

double Math::max(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return a > b ? a : b;
}

double Math::random() {
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

namespace {

// These are registered by address, so they are named objects with static lifetime rather than
// literals.
const double kPi = M_PI;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();
const double kMinusInfinity = -std::numeric_limits<double>::infinity();

}  // namespace

// The unary plus turns a lambda into a plain function pointer, a form the wrapped library
// functions cannot give directly because they are overloaded. The two rounding families differ
// past the Int range: `ffloor` of 3000000000 is unchanged, but `floor` wraps it to -1294967296.
RUNTIME_REGISTER() {
  StaticsBuilder("Math")
      .staticField("PI", &kPi)
      .staticField("NaN", &kNaN)
      .staticField("POSITIVE_INFINITY", &kInfinity)
      .staticField("NEGATIVE_INFINITY", &kMinusInfinity)
      .staticMethod(
          "abs", +[](double v) { return std::fabs(v); })
      .staticMethod("min", &Math::min)
      .staticMethod("max", &Math::max)
      .staticMethod("floor", &Math::floor)
      .staticMethod("ceil", &Math::ceil)
      .staticMethod("round", &Math::round)
      .staticMethod(
          "ffloor", +[](double v) { return std::floor(v); })
      .staticMethod(
          "fceil", +[](double v) { return std::ceil(v); })
      .staticMethod(
          "fround", +[](double v) { return std::floor(v + 0.5); })
      .staticMethod(
          "sqrt", +[](double v) { return std::sqrt(v); })
      .staticMethod(
          "pow", +[](double a, double b) { return std::pow(a, b); })
      .staticMethod(
          "exp", +[](double v) { return std::exp(v); })
      .staticMethod(
          "log", +[](double v) { return std::log(v); })
      .staticMethod(
          "sin", +[](double v) { return std::sin(v); })
      .staticMethod(
          "cos", +[](double v) { return std::cos(v); })
      .staticMethod(
          "tan", +[](double v) { return std::tan(v); })
      .staticMethod(
          "asin", +[](double v) { return std::asin(v); })
      .staticMethod(
          "acos", +[](double v) { return std::acos(v); })
      .staticMethod(
          "atan", +[](double v) { return std::atan(v); })
      .staticMethod(
          "atan2", +[](double y, double x) { return std::atan2(y, x); })
      .staticMethod("random", &Math::random)
      .staticMethod(
          "isNaN", +[](double v) { return std::isnan(v); })
      .staticMethod(
          "isFinite", +[](double v) { return std::isfinite(v); });
}

}  // namespace runtime
