#include "tempra/data/options/ValueKeys.h"

#include <cmath>

#include "flixel/math/FlxMath.h"

namespace tempra::data::options {

using runtime::Dynamic;

double ValueKeys::clamp(double value) const {
  if (!minValue.isNull() && value < minValue.asFloat()) return minValue.asFloat();
  if (!maxValue.isNull() && value > maxValue.asFloat()) return maxValue.asFloat();
  return value;
}

double ValueKeys::pressed(double value, bool left) const {
  const double next = clamp(value + (left ? -step : step));
  if (kind == "int") return std::floor(next + 0.5);
  return flixel::math::FlxMath::roundDecimal(next, decimals);
}

double ValueKeys::held(double running, bool left, double elapsed) const {
  return clamp(running + (left ? -1 : 1) * elapsed * scrollSpeed);
}

Dynamic ValueKeys::written(double running) const {
  if (kind == "int") return Dynamic(static_cast<int32_t>(std::floor(running + 0.5)));
  return Dynamic::rawFloat(flixel::math::FlxMath::roundDecimal(running, decimals));
}

}  // namespace tempra::data::options
