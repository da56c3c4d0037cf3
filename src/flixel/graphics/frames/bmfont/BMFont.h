#pragma once
// A whole bitmap-font description: font facts, shared metrics, pages,
// glyphs and kerning pairs, with the readers of its text, XML and binary
// forms, the guess of which form some data is in, and the filling of a
// bitmap-font frame collection from it.

#include <optional>
#include <string>
#include <vector>

#include "flixel/graphics/frames/bmfont/BMFontChar.h"
#include "flixel/graphics/frames/bmfont/BMFontCommon.h"
#include "flixel/graphics/frames/bmfont/BMFontInfo.h"
#include "flixel/graphics/frames/bmfont/BMFontKerning.h"
#include "flixel/graphics/frames/bmfont/BMFontPage.h"
#include "runtime/Dynamic.h"

namespace runtime {
class Bytes;
class EnumInfo;
class EnumValue;
}  // namespace runtime
namespace flixel::system {
class XmlDocument;
class XmlNode;
}  // namespace flixel::system
namespace flixel::graphics::frames {
class FlxBitmapFont;
}

namespace flixel::graphics::frames::bmfont {

// The form a description was found in, carrying the data in that form.
struct BMFontFileType {
  enum Kind { TEXT, XML, BINARY };

  Kind kind = TEXT;
  std::string text;
  runtime::Ref<system::XmlNode> xml;  // null when the XML held no element
  runtime::Ref<runtime::Bytes> bytes;

  static const runtime::EnumInfo& info();
  runtime::Ref<runtime::EnumValue> toValue() const;
};

class BMFont : public runtime::Object {
  RUNTIME_OBJECT(BMFont)
 public:
  void construct(runtime::Ref<BMFontInfo> info = nullptr, runtime::Ref<BMFontCommon> common = nullptr,
                 std::optional<BMFontPage::List> pages = {}, std::optional<BMFontChar::List> chars = {},
                 std::optional<BMFontKerning::List> kernings = {});

  static runtime::Ref<BMFont> fromText(const std::string& text);
  static runtime::Ref<BMFont> fromXml(const runtime::Ref<system::XmlNode>& element);
  static runtime::Ref<BMFont> fromBytes(const runtime::Ref<runtime::Bytes>& bytes);

  // The description in `data`: an XML node or document, a byte buffer, an
  // asset key, the description's text, or an asset of font data holding
  // one of these.
  static runtime::Ref<BMFont> parse(const runtime::Dynamic& data);
  static BMFontFileType guessType(const runtime::Dynamic& data);
  static BMFontFileType detectFromText(const std::string& text);
  // Null for text the XML parser refuses; never raises.
  static runtime::Ref<system::XmlDocument> safeParseXML(const std::string& text);
  static bool isValidBytes(const runtime::Bytes& bytes);

  // Fills `font` with this description's metrics, glyphs and kerning.
  runtime::Ref<FlxBitmapFont> initBitmapFont(runtime::Ref<FlxBitmapFont> font) const;

  runtime::Ref<BMFontInfo> info;
  runtime::Ref<BMFontCommon> common;
  std::optional<BMFontPage::List> pages;
  std::optional<BMFontChar::List> chars;
  std::optional<BMFontKerning::List> kernings;
};

}  // namespace flixel::graphics::frames::bmfont
