/*
 * Reads the facts about the source font from text attributes, an XML element or a binary block,
 * and registers the class with the runtime. Padding and spacing are records of their own, parsed
 * by their own classes and attached here. Whichever reader is used, construct puts zeroed records
 * in place of missing ones, so the two references are set from the start. BMFont::initBitmapFont
 * later copies the size, face name, bold and italic into the font.
 */
#include "flixel/graphics/frames/bmfont/BMFontInfo.h"

#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"
#include "runtime/Error.h"
#include "runtime/Utf16.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

namespace {
// The fixed part of an info block: everything but the face name.
constexpr int32_t kFixedInfoBytes = 15;
}  // namespace

// The strings are moved in, and face and charset may stay absent. Each info that is given no
// padding or spacing gets its own new record, so changing one does not touch another.
void BMFontInfo::construct(std::optional<std::string> face_, int32_t size_, bool bold_, bool italic_,
                           std::optional<std::string> charset_, bool unicode_, int32_t stretchH_,
                           bool smooth_, int32_t aa_, Ref<BMFontPadding> padding_,
                           Ref<BMFontSpacing> spacing_, int32_t outline_, bool fixedHeight_) {
  face = std::move(face_);
  size = size_;
  bold = bold_;
  italic = italic_;
  charset = std::move(charset_);
  unicode = unicode_;
  stretchH = stretchH_;
  smooth = smooth_;
  aa = aa_;
  padding = padding_ ? std::move(padding_) : runtime::make<BMFontPadding>();
  spacing = spacing_ ? std::move(spacing_) : runtime::make<BMFontSpacing>();
  outline = outline_;
  fixedHeight = fixedHeight_;
}

// Starts from defaults and overwrites what the attributes name. Keys outside the chain are
// ignored, and a repeated key keeps its last value.
Ref<BMFontInfo> BMFontInfo::fromText(const std::string& attributes) {
  // A missing face stays absent here and becomes an empty name only in initBitmapFont. Padding,
  // spacing, outline and fixedHeight are left to the default arguments of construct.
  auto info = runtime::make<BMFontInfo>(std::nullopt, -1, false, false, std::nullopt, false, 100, false, 1);
  BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
    if (key == "face")
      info->face = value;
    else if (key == "size")
      info->size = BMFontUtil::intOrZero(value);
    else if (key == "bold")
      info->bold = BMFontUtil::flag(value);
    else if (key == "italic")
      info->italic = BMFontUtil::flag(value);
    else if (key == "charset")
      info->charset = value;
    else if (key == "unicode")
      info->unicode = BMFontUtil::flag(value);
    else if (key == "stretchH")
      info->stretchH = BMFontUtil::intOrZero(value);
    else if (key == "smooth")
      info->smooth = BMFontUtil::flag(value);
    else if (key == "aa")
      info->aa = BMFontUtil::intOrZero(value);
    else if (key == "padding")
      info->padding = BMFontPadding::fromString(value);
    else if (key == "spacing")
      info->spacing = BMFontSpacing::fromString(value);
    else if (key == "outline")
      info->outline = BMFontUtil::intOrZero(value);
    else if (key == "fixedHeight")
      info->fixedHeight = BMFontUtil::flag(value);
  });
  return info;
}

// Face and size are read with no fallback given. The remaining attributes use the same defaults as
// the text form, such as 100 for stretchH and 1 for aa.
Ref<BMFontInfo> BMFontInfo::fromXml(const BMFontXml& element) {
  const AttribAccess att = element.att();
  std::string face = att.string("face");
  const int32_t size = att.integer("size");
  const bool bold = att.boolSafe("bold", false);
  const bool italic = att.boolSafe("italic", false);
  const bool smooth = att.boolSafe("smooth", false);
  std::optional<std::string> charset = att.read("charset", AttribAccess::Policy::Safe);
  const bool unicode = att.boolSafe("unicode", false);
  const int32_t stretchH = att.intSafe("stretchH", 100);
  const int32_t aa = att.intSafe("aa", 1);
  const int32_t outline = att.intSafe("outline", 0);
  const bool fixedHeight = att.boolSafe("fixedHeight", false);
  // The two null arguments make construct create zeroed padding and spacing, which stay unless the
  // attributes are present below.
  auto info = runtime::make<BMFontInfo>(std::move(face), size, bold, italic, std::move(charset), unicode,
                                        stretchH, smooth, aa, nullptr, nullptr, outline, fixedHeight);
  // The presence test comes first so that an element without the attribute keeps the zeros and no
  // string is requested for it.
  if (element.has("padding")) info->padding = BMFontPadding::fromString(att.string("padding"));
  if (element.has("spacing")) info->spacing = BMFontSpacing::fromString(att.string("spacing"));
  return info;
}

// The fields have no tags, so their order here is the format. Padding and spacing take their bytes
// from the same reader, and moving either call would shift everything after it.
Ref<BMFontInfo> BMFontInfo::fromBytes(runtime::ByteReader& input) {
  const int32_t blockSize = input.readInt32();
  // A shorter block would leave the name a negative length.
  if (blockSize < kFixedInfoBytes)
    throw runtime::Error("Invalid block size for info block. Expected at least 15 got " +
                         std::to_string(blockSize));
  const int32_t size = input.readInt16();
  // Five yes-or-no facts share this byte and are unpacked in the call at the end: 0x30 means bold
  // and italic, 0x90 means bold and smooth.
  const uint8_t flags = input.readUInt8();
  const uint8_t charsetCode = input.readUInt8();
  const int32_t stretchH = input.readUInt16();
  const int32_t aa = input.readUInt8();
  Ref<BMFontPadding> padding = BMFontPadding::fromBytes(input);
  Ref<BMFontSpacing> spacing = BMFontSpacing::fromBytes(input);
  const int32_t outline = input.readUInt8();
  // The name has no length of its own; it is what the block size leaves after the fixed part. A
  // size of 20 gives a name of 5 bytes, and 15 gives an empty one.
  std::string face = input.readString(size_t(blockSize - kFixedInfoBytes));
  // The byte after the name is read and dropped, so the reader stands past it for whatever is read
  // next.
  input.readUInt8();
  // Code 0 gives an empty but present charset, whereas the text form leaves an unnamed charset
  // absent. The conversion of other codes yields a string because the field holds text in all
  // three forms.
  const std::string charset = charsetCode == 0 ? std::string() : runtime::utf16::fromCharCode(charsetCode);
  return runtime::make<BMFontInfo>(std::move(face), size, (flags & 0x10) != 0, (flags & 0x20) != 0, charset,
                                   (flags & 0x40) != 0, stretchH, (flags & 0x80) != 0, aa, padding, spacing,
                                   outline, (flags & 0x08) != 0);
}

// The four listed defaults belong to the last four constructor parameters: padding, spacing,
// outline and fixedHeight. They repeat the defaults in the header and have to be changed together
// with them.
RUNTIME_REGISTER() {
  using I = BMFontInfo;
  runtime::ClassBuilder<I>("flixel.graphics.frames.bmfont.BMFontInfo")
      .constructor<std::optional<std::string>, int32_t, bool, bool, std::optional<std::string>, bool, int32_t,
                   bool, int32_t, Ref<BMFontPadding>, Ref<BMFontSpacing>, int32_t, bool>(
          {runtime::Dynamic(), runtime::Dynamic(), 0, false})
      .field("face", &I::face)
      .field("size", &I::size)
      .field("bold", &I::bold)
      .field("italic", &I::italic)
      .field("charset", &I::charset)
      .field("unicode", &I::unicode)
      .field("stretchH", &I::stretchH)
      .field("smooth", &I::smooth)
      .field("aa", &I::aa)
      .field("padding", &I::padding)
      .field("spacing", &I::spacing)
      .field("outline", &I::outline)
      .field("fixedHeight", &I::fixedHeight)
      .staticMethod("fromText", &I::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return I::fromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "fromBytes",
          +[](Ref<runtime::ByteReader> input) { return I::fromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
