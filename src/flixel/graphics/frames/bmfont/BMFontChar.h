#pragma once
// One glyph of a bitmap font: its rectangle on a page, where it is drawn
// from the pen position, and how far the pen moves after it.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontXml;

class BMFontChar : public runtime::Object {
  RUNTIME_OBJECT(BMFontChar)
 public:
  using List = std::vector<runtime::Ref<BMFontChar>>;

  void construct(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t xoffset,
                 int32_t yoffset, int32_t xadvance, int32_t page, int32_t chnl,
                 std::optional<std::string> letter = {});

  static runtime::Ref<BMFontChar> fromText(const std::string& attributes);
  static runtime::Ref<BMFontChar> fromXml(const BMFontXml& element);
  static List listFromXml(const BMFontXml& element);
  // A chars block from its size field on: records of 20 bytes.
  static List listFromBytes(runtime::ByteReader& input);

  int32_t id = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t xoffset = 0;
  int32_t yoffset = 0;
  int32_t xadvance = 0;
  int32_t page = 0;
  int32_t chnl = 0;
  std::optional<std::string> letter;
};

}  // namespace flixel::graphics::frames::bmfont
