// Which form some font data is in, reading it by that form, and filling a
// bitmap-font frame collection from the description.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAngelCodeAsset.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/ByteReader.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Dynamic;
using runtime::Ref;

// The descriptor is set up on the first call and the same one is returned afterwards.
const runtime::EnumInfo& BMFontFileType::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum(
        "flixel.graphics.frames.bmfont._BMFont.BMFontFileType", "BMFontFileType.");
    // Constructors are added only to an empty enum, so an entry that is already filled does not
    // get them twice. Their order must match Kind, because toValue uses the kind as the index.
    if (e->constructors().empty())
      for (const char* name : {"TEXT", "XML", "BINARY"}) e->addConstructor(runtime::Symbol(name), 1);
    return *e;
  }();
  return info;
}

// Each constructor takes one argument, so only the payload that belongs to the kind is passed on;
// the other two members are ignored.
Ref<runtime::EnumValue> BMFontFileType::toValue() const {
  const Dynamic args[] = {kind == TEXT ? Dynamic(text) : kind == XML ? Dynamic(xml) : Dynamic(bytes)};
  return info().createByIndex(kind, args);
}

namespace {

BMFontFileType ofText(std::string text) { return {BMFontFileType::TEXT, std::move(text), nullptr, nullptr}; }
BMFontFileType ofXml(Ref<system::XmlNode> xml) { return {BMFontFileType::XML, {}, std::move(xml), nullptr}; }
BMFontFileType ofBytes(Ref<runtime::Bytes> bytes) {
  return {BMFontFileType::BINARY, {}, nullptr, std::move(bytes)};
}

// The view borrows the buffer without copying it, which holds because the bytes outlive the
// decoding call.
std::string decode(const runtime::Bytes& bytes) {
  return runtime::ByteReader::decodeUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes.data.data()), bytes.data.size()));
}

// The binary signature is tested before decoding, so binary data never reaches the text and XML
// checks.
BMFontFileType fromBytesOrText(const Ref<runtime::Bytes>& bytes) {
  return BMFont::isValidBytes(*bytes) ? ofBytes(bytes) : BMFont::detectFromText(decode(*bytes));
}

// Bytes are asked for first because they can reveal a binary font. Text is requested only when no
// bytes come back.
BMFontFileType fromAsset(const std::string& key) {
  if (Ref<runtime::Bytes> bytes = FlxG::assets->getBytesUnsafe(key)) return fromBytesOrText(bytes);
  return BMFont::detectFromText(FlxG::assets->getTextUnsafe(key).value_or(std::string()));
}

// The parts a font cannot be filled without.
void requirePart(bool present, const char* name) {
  if (!present) throw runtime::Error(std::string("Invalid font data: no ") + name);
}

// A description may hold any 32-bit value: a sum or a negation of two is
// taken in 64 bits and brought back into the font's range, so the extremes
// stand for "as far as it goes" instead of wrapping round.
int saturated(int64_t v) {
  // Negating -2147483648 gives 2147483648 in 64 bits, which is brought back to 2147483647.
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Only the three signature bytes are compared. A position past the end counts as 0, so a buffer
// shorter than three bytes is rejected without being read out of range.
bool BMFont::isValidBytes(const runtime::Bytes& bytes) {
  for (size_t i = 0; i < 3; ++i)
    if ((i < bytes.data.size() ? bytes.data[i] : 0) != "BMF"[i]) return false;
  return true;
}

// A failed parse is an ordinary answer here: detectFromText tries this on plain-text descriptions
// too and takes null as "not XML".
Ref<system::XmlDocument> BMFont::safeParseXML(const std::string& text) {
  try {
    return system::XmlDocument::parse(text);
  } catch (...) {
    return nullptr;
  }
}

// Parsing alone is not enough: a document without an element is still treated as text.
BMFontFileType BMFont::detectFromText(const std::string& text) {
  if (Ref<system::XmlDocument> doc = safeParseXML(text))
    if (Ref<system::XmlNode> element = doc->node()->firstElement()) return ofXml(element);
  return ofText(text);
}

// The checks run from the most specific holder to the loosest. An asset is unwrapped and its value
// guessed afresh, so it may hold any form accepted here.
BMFontFileType BMFont::guessType(const Dynamic& data) {
  if (auto* asset = data.as<system::FlxAngelCodeAsset>()) return guessType(asset->value);
  if (Ref<system::XmlNode> node = system::XmlNode::from(data)) {
    if (node->kind() != system::XmlNodeKind::Element && node->kind() != system::XmlNodeKind::Document)
      throw runtime::Error(std::string("Bad node type, expected Element or Document but found ") +
                           node->kindName());
    return ofXml(node->firstElement());
  }
  if (auto* bytes = data.as<runtime::Bytes>()) return fromBytesOrText(Ref<runtime::Bytes>(bytes));
  if (data.isString()) {
    const std::string& text = data.stringRef();
    // A string naming an existing asset is taken as its key; only otherwise is the string itself
    // read as the description.
    if (FlxG::assets->exists(text, std::nullopt)) return fromAsset(text);
    return detectFromText(text);
  }
  throw runtime::Error("Invalid FlxAngelCodeAsset: " + data.toString());
}

// guessType settles the form and fills the matching member, so each case reads just that one.
Ref<BMFont> BMFont::parse(const Dynamic& data) {
  BMFontFileType type = guessType(data);
  switch (type.kind) {
    case BMFontFileType::TEXT:
      return fromText(type.text);
    case BMFontFileType::XML:
      return fromXml(type.xml);
    case BMFontFileType::BINARY:
      return fromBytes(type.bytes);
  }
  return nullptr;
}

// The required parts are checked before the font is first written to, so a description lacking one
// leaves it unchanged. Pages are not needed here.
Ref<FlxBitmapFont> BMFont::initBitmapFont(Ref<FlxBitmapFont> font) const {
  if (!font) throw runtime::Error("No bitmap font to fill");
  requirePart(info != nullptr, "info");
  requirePart(common != nullptr, "common");
  requirePart(chars.has_value(), "chars");
  font->lineHeight = common->lineHeight;
  font->size = info->size;
  font->fontName = info->face.value_or(std::string());
  font->bold = info->bold;
  font->italic = info->italic;
  for (const Ref<BMFontChar>& glyph : *chars) {
    Ref<math::FlxRect> frame = math::FlxRect::get(glyph->x, glyph->y, glyph->width, glyph->height);
    // This keeps the largest leftward shift as a positive number: an xoffset of -3 raises a
    // smaller value to 3.
    font->minOffsetX = std::max(font->minOffsetX, saturated(-int64_t(glyph->xoffset)));
    if (glyph->id == -1) throw runtime::Error("Invalid font data!");
    font->addCharFrame(glyph->id, frame, math::FlxPoint::get(glyph->xoffset, glyph->yoffset),
                       glyph->xadvance);
    // The space glyph sets the space width and has no say in the line height. Other glyphs can
    // only raise it: with a line height of 20, a glyph 18 high at yoffset 5 makes it 23.
    if (glyph->id == FlxBitmapFont::SPACE_CODE)
      font->spaceWidth = glyph->xadvance;
    else
      font->lineHeight = std::max(font->lineHeight, saturated(int64_t(glyph->height) + glyph->yoffset));
  }
  // Kerning is optional, so an absent list and an empty one both add nothing.
  if (kernings)
    for (const Ref<BMFontKerning>& pair : *kernings)
      font->addKerningPair(pair->first, pair->second, pair->amount);
  font->updateSourceHeight();
  return font;
}

}  // namespace flixel::graphics::frames::bmfont
