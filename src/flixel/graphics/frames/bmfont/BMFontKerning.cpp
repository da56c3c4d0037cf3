/*
 * Reads kerning pairs from text attributes, XML elements or a binary block, and registers the
 * class with the runtime. The XML list reader calls the single-element reader for each child, and
 * the binary one decodes fixed-size records straight from the caller's reader.
 * BMFont::initBitmapFont passes the resulting pairs to the font after its glyphs.
 */
#include "flixel/graphics/frames/bmfont/BMFontKerning.h"

#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

void BMFontKerning::construct(int32_t first_, int32_t second_, int32_t amount_) {
  first = first_;
  second = second_;
  amount = amount_;
}

// Each value starts at -1, including the amount, so a pair whose amount is not given carries -1
// rather than 0. Keys other than the three are ignored.
Ref<BMFontKerning> BMFontKerning::fromText(const std::string& attributes) {
  auto pair = runtime::make<BMFontKerning>(-1, -1, -1);
  BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
    int32_t* field = key == "first"    ? &pair->first
                     : key == "second" ? &pair->second
                     : key == "amount" ? &pair->amount
                                       : nullptr;
    if (field) *field = BMFontUtil::intOrZero(value);
  });
  return pair;
}

// None of the three attributes is given a fallback, since a pair needs both glyphs and the amount.
Ref<BMFontKerning> BMFontKerning::fromXml(const BMFontXml& element) {
  const AttribAccess att = element.att();
  const int32_t first = att.integer("first");
  const int32_t second = att.integer("second");
  return runtime::make<BMFontKerning>(first, second, att.integer("amount"));
}

BMFontKerning::List BMFontKerning::listFromXml(const BMFontXml& element) {
  List list;
  for (const BMFontXml& child : element.nodes("kerning")) list.push_back(fromXml(child));
  return list;
}

// The leading size counts bytes: 30 gives three pairs, and zero or less gives an empty list.
BMFontKerning::List BMFontKerning::listFromBytes(runtime::ByteReader& input) {
  int64_t remaining = input.readInt32();
  List list;
  for (; remaining > 0; remaining -= 10) {
    const int32_t first = input.readInt32();
    const int32_t second = input.readInt32();
    // Two 4-byte ids and this 2-byte amount make up the 10 bytes subtracted per turn. Reading the
    // amount inside the call is fine because it is the only read there; the ids must already have
    // been taken.
    list.push_back(runtime::make<BMFontKerning>(first, second, input.readInt16()));
  }
  return list;
}

RUNTIME_REGISTER() {
  using K = BMFontKerning;
  runtime::ClassBuilder<K>("flixel.graphics.frames.bmfont.BMFontKerning")
      .constructor<int32_t, int32_t, int32_t>()
      .field("first", &K::first)
      .field("second", &K::second)
      .field("amount", &K::amount)
      .staticMethod("fromText", &K::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return K::fromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromXml",
          +[](const runtime::Dynamic& node) { return K::listFromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromBytes",
          +[](Ref<runtime::ByteReader> input) { return K::listFromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
