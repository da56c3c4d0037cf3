/*
 * Builds glyph records from the three forms a font description can take and makes the class
 * reachable by name through the runtime. A text attribute list is laid over a record of defaults,
 * an XML element is read attribute by attribute, and a binary block is cut into fixed-size
 * records. The XML list reader hands each child to the single-element reader, while the binary one
 * decodes its records in place and moves the caller's reader forward. The records end up in the
 * glyph list that BMFont::initBitmapFont walks.
 */
#include "flixel/graphics/frames/bmfont/BMFontChar.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

// Values are stored as given, with no range check, so the -1 that the readers use for an absent
// id, page or channel survives into the record.
void BMFontChar::construct(int32_t id_, int32_t x_, int32_t y_, int32_t width_, int32_t height_,
                           int32_t xoffset_, int32_t yoffset_, int32_t xadvance_, int32_t page_,
                           int32_t chnl_, std::optional<std::string> letter_) {
  id = id_;
  x = x_;
  y = y_;
  width = width_;
  height = height_;
  xoffset = xoffset_;
  yoffset = yoffset_;
  xadvance = xadvance_;
  page = page_;
  chnl = chnl_;
  letter = std::move(letter_);
}

// Attributes overwrite the defaults one at a time, so their order does not matter and a repeated
// key keeps its last value. If just id 65 and x 10 are given, y stays -1 and width stays 0.
Ref<BMFontChar> BMFontChar::fromText(const std::string& attributes) {
  // An id left at -1 is refused later by BMFont::initBitmapFont, so a glyph without an id can be
  // read but not put into a font.
  auto glyph = runtime::make<BMFontChar>(-1, -1, -1, 0, 0, 0, 0, 0, -1, -1);
  BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
    if (key == "letter") {
      glyph->letter = value;
      return;
    }
    // The key picks the address of the field to fill, which lets one conversion and one assignment
    // serve the ten integer fields. A new integer attribute needs a line here, or it lands in the
    // warning below.
    int32_t* field = key == "id"         ? &glyph->id
                     : key == "x"        ? &glyph->x
                     : key == "y"        ? &glyph->y
                     : key == "width"    ? &glyph->width
                     : key == "height"   ? &glyph->height
                     : key == "xoffset"  ? &glyph->xoffset
                     : key == "yoffset"  ? &glyph->yoffset
                     : key == "xadvance" ? &glyph->xadvance
                     : key == "page"     ? &glyph->page
                     : key == "chnl"     ? &glyph->chnl
                                         : nullptr;
    if (field)
      *field = BMFontUtil::intOrZero(value);
    else
      FlxG::log->warn(runtime::Dynamic("Unexpected font char attribute: " + key + "=" + value));
  });
  return glyph;
}

// The id and the rectangle are read with no fallback given, while offsets, advance, page and
// channel name the same fallbacks as the defaults in fromText.
Ref<BMFontChar> BMFontChar::fromXml(const BMFontXml& element) {
  const AttribAccess att = element.att();
  const int32_t id = att.integer("id");
  const int32_t x = att.integer("x");
  const int32_t y = att.integer("y");
  const int32_t width = att.integer("width");
  const int32_t height = att.integer("height");
  const int32_t xoffset = att.intSafe("xoffset", 0);
  const int32_t yoffset = att.intSafe("yoffset", 0);
  const int32_t xadvance = att.intSafe("xadvance", 0);
  const int32_t page = att.intSafe("page", -1);
  const int32_t chnl = att.intSafe("chnl", -1);
  std::optional<std::string> letter = att.read("letter", AttribAccess::Policy::Safe);
  return runtime::make<BMFontChar>(id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl,
                                   std::move(letter));
}

// With no matching child the result is an empty list, which initBitmapFont still accepts as a
// present one.
BMFontChar::List BMFontChar::listFromXml(const BMFontXml& element) {
  List list;
  for (const BMFontXml& child : element.nodes("char")) list.push_back(fromXml(child));
  return list;
}

// The block states its length in bytes, not in glyphs: a size of 60 gives three records, and zero
// or a negative size gives an empty list.
BMFontChar::List BMFontChar::listFromBytes(runtime::ByteReader& input) {
  int64_t remaining = input.readInt32();
  List list;
  for (; remaining > 0; remaining -= 20) {
    // The reads follow the stored layout: 4 bytes of id, seven 2-byte values and two single bytes
    // make the 20 that the loop subtracts. Each goes into its own local because C++ does not fix
    // the order in which call arguments are evaluated.
    const int32_t id = input.readInt32();
    const int32_t x = input.readInt16();
    const int32_t y = input.readInt16();
    const int32_t width = input.readInt16();
    const int32_t height = input.readInt16();
    const int32_t xoffset = input.readInt16();
    const int32_t yoffset = input.readInt16();
    const int32_t xadvance = input.readInt16();
    const int32_t page = input.readUInt8();
    const int32_t chnl = input.readUInt8();
    list.push_back(
        runtime::make<BMFontChar>(id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl));
  }
  return list;
}

// The lambdas turn runtime values into the types the readers take: a node is wrapped as BMFontXml,
// and a reader handle becomes a reference.
RUNTIME_REGISTER() {
  using C = BMFontChar;
  runtime::ClassBuilder<C>("flixel.graphics.frames.bmfont.BMFontChar")
      .constructor<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                   std::optional<std::string>>({runtime::Dynamic()})
      .field("id", &C::id)
      .field("x", &C::x)
      .field("y", &C::y)
      .field("width", &C::width)
      .field("height", &C::height)
      .field("xoffset", &C::xoffset)
      .field("yoffset", &C::yoffset)
      .field("xadvance", &C::xadvance)
      .field("page", &C::page)
      .field("chnl", &C::chnl)
      .field("letter", &C::letter)
      .staticMethod("fromText", &C::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return C::fromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromXml",
          +[](const runtime::Dynamic& node) { return C::listFromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromBytes",
          +[](Ref<runtime::ByteReader> input) { return C::listFromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
