#pragma once
// Whether a tile search may step diagonally and what such a step costs: an
// integer code. A straight step always costs 1.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::path {

class FlxDiagonalPolicy : public runtime::Object {
  RUNTIME_OBJECT(FlxDiagonalPolicy)
 public:
  static constexpr int32_t NO_DIAGONAL = 0;
  // A diagonal step costs 1.
  static constexpr int32_t DIAGONAL_SAME_COST = 1;
  // A diagonal step costs 2.
  static constexpr int32_t DIAGONAL_DOUBLE_COST = 2;
};

}  // namespace flixel::path
