/*
 * Blends, wraps, rounds and clamps numbers; only the blends depend on outside state, the frame
 * time in FlxG::elapsed.
 */
#include "tempra/utils/MathUtil.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace tempra::utils {

// At ratio 0.1 from 0 to 100, a frame of 1/60 s moves 10 and one of 1/30 s moves 20.
double MathUtil::fpsLerp(double from, double to, double ratio) {
  return from + (to - from) * ratio * 60 * flixel::FlxG::elapsed;
}

double MathUtil::betterLerp(double from, double to, double ratio) {
  // The equality test also catches equal infinities, whose difference is NaN.
  if (to == from || std::abs(to - from) < 0.001) return to;
  return fpsLerp(from, to, ratio);
}

// Jumps to the opposite bound and drops the excess: 12 in 0..9 gives 0, not 2.
double MathUtil::wrap(double value, double min, double max) {
  if (value < min) return max;
  if (value > max) return min;
  return value;
}

// Rounds down, also below zero: with two decimals 1.239 gives 1.23 and -1.231 gives -1.24.
double MathUtil::floorDecimal(double value, int32_t decimals) {
  using runtime::num::floatToInt;
  if (decimals <= 0) return floatToInt(std::floor(value));
  double mult = 1;
  for (int32_t i = 0; i < decimals; ++i) mult *= 10;
  return floatToInt(std::floor(value * mult)) / mult;
}

// `end` is left out: 2 and 5 give 2, 3, 4. A start at or past `end` gives an empty list.
std::vector<int32_t> MathUtil::numberArray(std::optional<int32_t> start, int32_t end) {
  std::vector<int32_t> values;
  for (int64_t i = start.value_or(0); i < end; ++i) values.push_back(int32_t(i));
  return values;
}

// The upper bound wins when the bounds are crossed.
int32_t MathUtil::intClamp(int32_t value, int32_t min, int32_t max) const {
  return std::min(max, std::max(value, min));
}

RUNTIME_REGISTER() {
  using M = MathUtil;
  runtime::ClassBuilder<M>("tempra.utils.MathUtil")
      .staticMethod("fpsLerp", &M::fpsLerp)
      .staticMethod("betterLerp", &M::betterLerp)
      .staticMethod("wrap", &M::wrap)
      .staticMethod("floorDecimal", &M::floorDecimal)
      .staticMethod("numberArray", &M::numberArray)
      .method("intClamp", &M::intClamp);
}

}  // namespace tempra::utils
