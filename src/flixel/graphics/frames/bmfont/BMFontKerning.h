#pragma once
// One kerning pair of a bitmap font: the pixels added between two glyphs.

#include <string>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontXml;

class BMFontKerning : public runtime::Object {
  RUNTIME_OBJECT(BMFontKerning)
 public:
  using List = std::vector<runtime::Ref<BMFontKerning>>;

  void construct(int32_t first, int32_t second, int32_t amount);

  static runtime::Ref<BMFontKerning> fromText(const std::string& attributes);
  static runtime::Ref<BMFontKerning> fromXml(const BMFontXml& element);
  static List listFromXml(const BMFontXml& element);
  // A kerning block from its size field on: records of 10 bytes.
  static List listFromBytes(runtime::ByteReader& input);

  int32_t first = 0;
  int32_t second = 0;
  int32_t amount = 0;
};

}  // namespace flixel::graphics::frames::bmfont
