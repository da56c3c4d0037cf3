/*
 * Turns "#"-style colour text into an integer by swapping its first character, whatever it is, for
 * "0x" and parsing the rest.
 */
#include "flixel/graphics/frames/AseAtlasColor.h"

#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::graphics::frames {

std::optional<int32_t> AseAtlasColor::toFlxColor(const Value& value) {
  if (!value) return std::nullopt;
  // "#ff8000" becomes "0xff8000", which is 16744448. The empty check matters because substr(1)
  // throws on an empty string.
  return runtime::num::parseInt("0x" + (value->empty() ? std::string() : value->substr(1)));
}

RUNTIME_REGISTER() {
  using C = AseAtlasColor;
  runtime::StaticsBuilder("flixel.graphics.frames.AseAtlasColor")
      .staticMethod("toFlxColor", &C::toFlxColor)
      .staticMethod("toString", &C::text);
}

}  // namespace flixel::graphics::frames
