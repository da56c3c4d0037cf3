/*
 * Parses a tag's repeat text and decides from the count whether the tag loops.
 */
#include "flixel/graphics/frames/AseAtlasTagRepeat.h"

#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::graphics::frames {

std::optional<int32_t> AseAtlasTagRepeat::toInt(const Value& value) {
  if (!value) return std::nullopt;
  return runtime::num::parseInt(*value);
}

// A missing value loops, but text that does not parse does not. "1" gives false and "2" gives
// true.
bool AseAtlasTagRepeat::get_loops(const Value& value) {
  if (!value) return true;
  std::optional<int32_t> count = toInt(value);
  return count && *count > 1;
}

RUNTIME_REGISTER() {
  using R = AseAtlasTagRepeat;
  runtime::StaticsBuilder("flixel.graphics.frames.AseAtlasTagRepeat")
      .staticMethod("toInt", &R::toInt)
      .staticMethod("get_loops", &R::get_loops);
}

}  // namespace flixel::graphics::frames
