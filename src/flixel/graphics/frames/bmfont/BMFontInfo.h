#pragma once
// Facts about the font a bitmap font was rendered from, carried as read.

#include <optional>
#include <string>

#include "flixel/graphics/frames/bmfont/BMFontPadding.h"
#include "flixel/graphics/frames/bmfont/BMFontSpacing.h"

namespace flixel::graphics::frames::bmfont {

class BMFontXml;

class BMFontInfo : public runtime::Object {
  RUNTIME_OBJECT(BMFontInfo)
 public:
  // An absent padding or spacing becomes a new record of zeros.
  void construct(std::optional<std::string> face, int32_t size, bool bold, bool italic,
                 std::optional<std::string> charset, bool unicode, int32_t stretchH, bool smooth, int32_t aa,
                 runtime::Ref<BMFontPadding> padding = nullptr, runtime::Ref<BMFontSpacing> spacing = nullptr,
                 int32_t outline = 0, bool fixedHeight = false);

  static runtime::Ref<BMFontInfo> fromText(const std::string& attributes);
  static runtime::Ref<BMFontInfo> fromXml(const BMFontXml& element);
  // The block from its size field on.
  static runtime::Ref<BMFontInfo> fromBytes(runtime::ByteReader& input);

  std::optional<std::string> face;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  std::optional<std::string> charset;
  bool unicode = false;
  int32_t stretchH = 0;
  bool smooth = false;
  int32_t aa = 0;
  runtime::Ref<BMFontPadding> padding;
  runtime::Ref<BMFontSpacing> spacing;
  int32_t outline = 0;
  bool fixedHeight = false;
};

}  // namespace flixel::graphics::frames::bmfont
