#pragma once
// The metrics a bitmap font's glyphs share.

#include <string>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontXml;

class BMFontCommon : public runtime::Object {
  RUNTIME_OBJECT(BMFontCommon)
 public:
  void construct(int32_t lineHeight, int32_t base, int32_t scaleW, int32_t scaleH, int32_t pages, bool packed,
                 int32_t alphaChnl, int32_t redChnl, int32_t greenChnl, int32_t blueChnl);

  static runtime::Ref<BMFontCommon> fromText(const std::string& attributes);
  static runtime::Ref<BMFontCommon> fromXml(const BMFontXml& element);
  // The block from its size field on; it must be 15 bytes.
  static runtime::Ref<BMFontCommon> fromBytes(runtime::ByteReader& input);

  int32_t lineHeight = 0;
  int32_t base = 0;
  int32_t scaleW = 0;
  int32_t scaleH = 0;
  int32_t pages = 0;
  bool packed = false;
  int32_t alphaChnl = 0;
  int32_t redChnl = 0;
  int32_t greenChnl = 0;
  int32_t blueChnl = 0;
};

}  // namespace flixel::graphics::frames::bmfont
