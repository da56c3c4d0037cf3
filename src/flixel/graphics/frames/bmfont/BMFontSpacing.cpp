/*
 * Builds the horizontal and vertical glyph spacing from a text or a binary description and
 * registers the class for scripts, with x ahead of y throughout.
 */
#include "flixel/graphics/frames/bmfont/BMFontSpacing.h"

#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"

namespace flixel::graphics::frames::bmfont {

void BMFontSpacing::construct(int32_t x_, int32_t y_) {
  x = x_;
  y = y_;
}

runtime::Ref<BMFontSpacing> BMFontSpacing::fromString(const std::string& text) {
  // Two entries are present whatever the text holds: "4" gives 4, 0 and "4,5,6" gives 4, 5.
  const std::vector<int32_t> v = BMFontUtil::intList(text, 2);
  return runtime::make<BMFontSpacing>(v[0], v[1]);
}

runtime::Ref<BMFontSpacing> BMFontSpacing::fromBytes(runtime::ByteReader& input) {
  // Kept as two statements so that x surely takes the first byte; argument evaluation order is not
  // fixed.
  const int32_t x = input.readUInt8();
  const int32_t y = input.readUInt8();
  return runtime::make<BMFontSpacing>(x, y);
}

RUNTIME_REGISTER() {
  using S = BMFontSpacing;
  runtime::ClassBuilder<S>("flixel.graphics.frames.bmfont.BMFontSpacing")
      .constructor<int32_t, int32_t>({0, 0})
      .field("x", &S::x)
      .field("y", &S::y)
      .staticMethod("fromString", &S::fromString)
      .staticMethod(
          "fromBytes",
          +[](runtime::Ref<runtime::ByteReader> input) { return S::fromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
