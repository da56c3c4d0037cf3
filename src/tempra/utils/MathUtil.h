#pragma once
// Frame-rate independent blending and small integer and rounding helpers.
// Conversions to integers follow the runtime's float-to-int rule.

#include <optional>
#include <vector>

#include "runtime/Object.h"

namespace tempra::utils {

class MathUtil : public runtime::Object {
  RUNTIME_OBJECT(MathUtil)
 public:
  // A blend toward `to` whose strength is given for 60 frames a second and
  // scaled by the step's elapsed time.
  static double fpsLerp(double from, double to, double ratio);
  // Snaps onto `to` once within 0.001 of it.
  static double betterLerp(double from, double to, double ratio);
  static double wrap(double value, double min, double max);
  static double floorDecimal(double value, int32_t decimals);
  static std::vector<int32_t> numberArray(std::optional<int32_t> start, int32_t end);
  // An instance operation, though the class is never made.
  int32_t intClamp(int32_t value, int32_t min, int32_t max) const;
};

}  // namespace tempra::utils
