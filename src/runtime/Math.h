#pragma once
// The math functions and constants scripts reach as "Math". Rounding
// functions give whole numbers (32 bits, truncated like every conversion).

#include <cstdint>

namespace runtime {

class Math {
 public:
  static int32_t floor(double v);
  static int32_t ceil(double v);
  // Halves round up: round(-1.5) is -1.
  static int32_t round(double v);
  // NaN when either side is NaN.
  static double min(double a, double b);
  static double max(double a, double b);
  // From 0 up to but not including 1.
  static double random();
};

}  // namespace runtime
