#pragma once
// The padding around each glyph of a bitmap font, in pixels.

#include <string>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontPadding : public runtime::Object {
  RUNTIME_OBJECT(BMFontPadding)
 public:
  void construct(int32_t up = 0, int32_t right = 0, int32_t down = 0, int32_t left = 0);

  // "up,right,down,left"; a missing part or one without a number is 0.
  static runtime::Ref<BMFontPadding> fromString(const std::string& text);
  // Four unsigned bytes in field order.
  static runtime::Ref<BMFontPadding> fromBytes(runtime::ByteReader& input);

  int32_t up = 0;
  int32_t right = 0;
  int32_t down = 0;
  int32_t left = 0;
};

}  // namespace flixel::graphics::frames::bmfont
