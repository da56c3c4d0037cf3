/*
 * Publishes the three policy codes to scripts under the class's registered name; staticField takes
 * the address of a variable, so each code first gets a named constant here.
 */
#include "flixel/path/FlxDiagonalPolicy.h"

#include "runtime/Bind.h"

namespace flixel::path {

namespace {
const int32_t kNoDiagonal = FlxDiagonalPolicy::NO_DIAGONAL;
const int32_t kSameCost = FlxDiagonalPolicy::DIAGONAL_SAME_COST;
const int32_t kDoubleCost = FlxDiagonalPolicy::DIAGONAL_DOUBLE_COST;
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxDiagonalPolicy>("flixel.path.FlxDiagonalPolicy")
      .staticField("NO_DIAGONAL", &kNoDiagonal)
      .staticField("DIAGONAL_SAME_COST", &kSameCost)
      .staticField("DIAGONAL_DOUBLE_COST", &kDoubleCost);
}

}  // namespace flixel::path
