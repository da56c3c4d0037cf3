#pragma once
// The spacing between the glyphs of a bitmap font, in pixels.

#include <string>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontSpacing : public runtime::Object {
  RUNTIME_OBJECT(BMFontSpacing)
 public:
  void construct(int32_t x = 0, int32_t y = 0);

  // "x,y"; a missing part or one without a number is 0.
  static runtime::Ref<BMFontSpacing> fromString(const std::string& text);
  // Two unsigned bytes, x then y.
  static runtime::Ref<BMFontSpacing> fromBytes(runtime::ByteReader& input);

  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace flixel::graphics::frames::bmfont
