/*
 * Reads the metrics shared by a font's glyphs from text attributes, an XML element or a binary
 * block, and registers the class with the runtime. Each reader produces one complete record; the
 * text one fills it in after creation, the other two collect the values first and construct it
 * last. BMFont::initBitmapFont takes the starting line height from this record, and the other
 * values are simply carried along.
 */
#include "flixel/graphics/frames/bmfont/BMFontCommon.h"

#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"
#include "runtime/Error.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

// The channel arguments run alpha, red, green, blue, the same order as in the binary block. They
// share one type, so a swapped pair would still compile.
void BMFontCommon::construct(int32_t lineHeight_, int32_t base_, int32_t scaleW_, int32_t scaleH_,
                             int32_t pages_, bool packed_, int32_t alphaChnl_, int32_t redChnl_,
                             int32_t greenChnl_, int32_t blueChnl_) {
  lineHeight = lineHeight_;
  base = base_;
  scaleW = scaleW_;
  scaleH = scaleH_;
  pages = pages_;
  packed = packed_;
  alphaChnl = alphaChnl_;
  redChnl = redChnl_;
  greenChnl = greenChnl_;
  blueChnl = blueChnl_;
}

// A key that matches no field is skipped without a message, unlike in BMFontChar::fromText, which
// logs a warning.
Ref<BMFontCommon> BMFontCommon::fromText(const std::string& attributes) {
  // The page scale starts at 1 and line height and base at -1, so a record from an empty attribute
  // list has these values rather than zeros.
  auto common = runtime::make<BMFontCommon>(-1, -1, 1, 1, 0, false, 0, 0, 0, 0);
  BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
    // The flag is handled apart because it is a bool and cannot be reached through the int32_t
    // pointer used for the other fields.
    if (key == "packed") {
      common->packed = BMFontUtil::flag(value);
      return;
    }
    int32_t* field = key == "lineHeight"  ? &common->lineHeight
                     : key == "base"      ? &common->base
                     : key == "scaleW"    ? &common->scaleW
                     : key == "scaleH"    ? &common->scaleH
                     : key == "pages"     ? &common->pages
                     : key == "alphaChnl" ? &common->alphaChnl
                     : key == "redChnl"   ? &common->redChnl
                     : key == "greenChnl" ? &common->greenChnl
                     : key == "blueChnl"  ? &common->blueChnl
                                          : nullptr;
    if (field) *field = BMFontUtil::intOrZero(value);
  });
  return common;
}

// Only the line height is read without a fallback. The others name the same values that fromText
// starts from, and the two scales go through the warning variant of the accessor.
Ref<BMFontCommon> BMFontCommon::fromXml(const BMFontXml& element) {
  const AttribAccess att = element.att();
  const int32_t lineHeight = att.integer("lineHeight");
  const int32_t base = att.intSafe("base", -1);
  const int32_t scaleW = att.intWarn("scaleW", 1);
  const int32_t scaleH = att.intWarn("scaleH", 1);
  const int32_t pages = att.intSafe("pages", 0);
  const bool packed = att.boolSafe("packed", false);
  const int32_t alpha = att.intSafe("alphaChnl", 0);
  const int32_t red = att.intSafe("redChnl", 0);
  const int32_t green = att.intSafe("greenChnl", 0);
  const int32_t blue = att.intSafe("blueChnl", 0);
  return runtime::make<BMFontCommon>(lineHeight, base, scaleW, scaleH, pages, packed, alpha, red, green,
                                     blue);
}

// The reader must stand at the block's size field, and it is left just after the last channel
// byte.
Ref<BMFontCommon> BMFontCommon::fromBytes(runtime::ByteReader& input) {
  const int32_t blockSize = input.readInt32();
  // The layout is fixed: five 2-byte values, one flag byte and four channel bytes add up to 15,
  // not counting the size field itself. Any other size is refused before a metric is read, since
  // the reads below would no longer match the block.
  if (blockSize != 15)
    throw runtime::Error("Invalid block size for common block. Expected 15 got " + std::to_string(blockSize));
  const int32_t lineHeight = input.readInt16();
  const int32_t base = input.readInt16();
  const int32_t scaleW = input.readInt16();
  const int32_t scaleH = input.readInt16();
  const int32_t pages = input.readInt16();
  // One bit of the byte carries the flag and the rest are dropped: 0x03 gives true, 0x01 gives
  // false.
  const bool packed = (input.readUInt8() & 0x02) != 0;
  const int32_t alpha = input.readUInt8();
  const int32_t red = input.readUInt8();
  const int32_t green = input.readUInt8();
  const int32_t blue = input.readUInt8();
  return runtime::make<BMFontCommon>(lineHeight, base, scaleW, scaleH, pages, packed, alpha, red, green,
                                     blue);
}

// No default arguments are listed for the constructor, so its ten values match the ten parameters
// of construct one for one.
RUNTIME_REGISTER() {
  using C = BMFontCommon;
  runtime::ClassBuilder<C>("flixel.graphics.frames.bmfont.BMFontCommon")
      .constructor<int32_t, int32_t, int32_t, int32_t, int32_t, bool, int32_t, int32_t, int32_t, int32_t>()
      .field("lineHeight", &C::lineHeight)
      .field("base", &C::base)
      .field("scaleW", &C::scaleW)
      .field("scaleH", &C::scaleH)
      .field("pages", &C::pages)
      .field("packed", &C::packed)
      .field("alphaChnl", &C::alphaChnl)
      .field("redChnl", &C::redChnl)
      .field("greenChnl", &C::greenChnl)
      .field("blueChnl", &C::blueChnl)
      .staticMethod("fromText", &C::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return C::fromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "fromBytes",
          +[](Ref<runtime::ByteReader> input) { return C::fromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
