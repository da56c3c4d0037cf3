#pragma once
// One texture page of a bitmap font: the number glyphs refer to and the
// picture's file name as written in the description.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
}

namespace flixel::graphics::frames::bmfont {

class BMFontXml;

class BMFontPage : public runtime::Object {
  RUNTIME_OBJECT(BMFontPage)
 public:
  using List = std::vector<runtime::Ref<BMFontPage>>;

  void construct(int32_t id, std::optional<std::string> file);

  static runtime::Ref<BMFontPage> fromText(const std::string& attributes);
  static runtime::Ref<BMFontPage> fromXml(const BMFontXml& element);
  static List listFromXml(const BMFontXml& element);
  // A pages block from its size field on: zero-ended names, numbered from 0.
  static List listFromBytes(runtime::ByteReader& input);

  int32_t id = 0;
  std::optional<std::string> file;
};

}  // namespace flixel::graphics::frames::bmfont
