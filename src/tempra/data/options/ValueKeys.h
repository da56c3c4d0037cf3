#pragma once
// The arithmetic of a number row under the left and right keys, shared by
// every menu that steps values: one step per press, a continuous run once a
// key has been held for more than half a second, bounds and rounding by the
// row's kind.

#include <cstdint>
#include <string>

#include "runtime/Dynamic.h"

namespace tempra::data::options {

struct ValueKeys {
  // Seconds a key must be held before the value runs continuously.
  static constexpr double kHoldDelay = 0.5;

  std::string kind;  // "int", "float" or "percent"
  double step = 1;
  runtime::Dynamic minValue;  // none: unbounded
  runtime::Dynamic maxValue;
  int32_t decimals = 1;
  double scrollSpeed = 50;

  // The running value after one press from `value`.
  double pressed(double value, bool left) const;
  // The running value after `elapsed` seconds of a held key.
  double held(double running, bool left, double elapsed) const;
  // What the preference receives for a running value: an Int for "int"
  // rows, else the value rounded to `decimals` places.
  runtime::Dynamic written(double running) const;
  double clamp(double value) const;
};

}  // namespace tempra::data::options
