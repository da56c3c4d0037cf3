/*
 * Steps, bounds and formats the numbers of option rows. `pressed` and `held` produce the running
 * value, and `written` rounds it for the preference. Keeping the two apart lets a hold build up
 * fractions that the stored value does not show.
 */
#include "tempra/data/options/ValueKeys.h"

#include <cmath>

#include "flixel/math/FlxMath.h"
#include "runtime/Numbers.h"

namespace tempra::data::options {

using runtime::Dynamic;

// A null bound leaves that side open.
double ValueKeys::clamp(double value) const {
  if (!minValue.isNull() && value < minValue.asFloat()) return minValue.asFloat();
  if (!maxValue.isNull() && value > maxValue.asFloat()) return maxValue.asFloat();
  return value;
}

// Bounds come before rounding. Halves of an "int" round upwards: 2.5 gives 3 and -2.5 gives -2.
double ValueKeys::pressed(double value, bool left) const {
  const double next = clamp(value + (left ? -step : step));
  if (kind == "int") return std::floor(next + 0.5);
  return flixel::math::FlxMath::roundDecimal(next, decimals);
}

// Left unrounded on purpose: at speed 50 and 240 frames a second a frame adds about 0.21, which
// rounding would lose each time.
double ValueKeys::held(double running, bool left, double elapsed) const {
  return clamp(running + (left ? -1 : 1) * elapsed * scrollSpeed);
}

Dynamic ValueKeys::written(double running) const {
  if (kind == "int") return Dynamic(runtime::num::checkedInt(std::floor(running + 0.5)));
  return Dynamic::rawFloat(flixel::math::FlxMath::roundDecimal(running, decimals));
}

namespace {

// `text` with every `pattern` replaced.
std::string replaced(std::string text, const std::string& pattern, const std::string& with) {
  // The search resumes after the inserted text, so a replacement containing the pattern cannot
  // loop forever.
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + with.size()))
    text.replace(at, pattern.size(), with);
  return text;
}

}  // namespace

std::string ValueKeys::shown(const std::string& format, const Dynamic& value, const Dynamic& defaultValue,
                             bool percent) {
  Dynamic v = value;
  if (percent && v.isNumber())
    v = v.isInt() ? Dynamic(v.asInt() * 100) : Dynamic::rawFloat(v.asFloat() * 100);
  // For a percent row holding the Int 1, "%v%" becomes "100%".
  return replaced(replaced(format, "%v", v.toString()), "%d", defaultValue.toString());
}

// Compares as text and returns the first match among duplicates.
int32_t ValueKeys::choiceIndex(const runtime::Array* options, const std::string& text) {
  if (!options) return -1;
  for (size_t i = 0; i < options->items.size(); ++i)
    if (options->items[i].toString() == text) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace tempra::data::options
