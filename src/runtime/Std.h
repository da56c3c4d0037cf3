#pragma once
// The standard conversions scripts reach as "Std": text of a value, whole
// numbers from floats and texts, floats from texts, type tests and a random
// whole number.

#include <string>

#include "runtime/Dynamic.h"

namespace runtime {

class Std {
 public:
  static std::string string(const Dynamic& v) { return v.toString(); }
  // Truncation toward zero to 32 bits.
  static int32_t toInt(double f);
  // The standard integer parse ("0x" hexadecimal too); null without digits.
  static Dynamic parseInt(const std::string& s);
  // NaN when no number leads the text.
  static double parseFloat(const std::string& s);
  // `type` a class (instance-of, with the value kinds Int, Float, Bool,
  // String, Dynamic) or an enumeration (a value of it).
  static bool isOfType(const Dynamic& v, const Dynamic& type);
  // A whole number from 0 up to but not including `max`; 0 when max <= 0.
  static int32_t random(int32_t max);
};

}  // namespace runtime
