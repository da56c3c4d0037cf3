/*
 * Turns the page entries of text, XML and binary font descriptions into page objects, singly or as
 * a list. The text form tolerates missing and unknown attributes, while the XML form raises when
 * one is missing. The binary form has no stored ids and numbers the pages by their place in the
 * block.
 */
#include "flixel/graphics/frames/bmfont/BMFontPage.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

void BMFontPage::construct(int32_t id_, std::optional<std::string> file_) {
  id = id_;
  file = std::move(file_);
}

Ref<BMFontPage> BMFontPage::fromText(const std::string& attributes) {
  // These values remain when the line lacks an attribute: an absent id stays -1, while an id
  // without a number becomes 0. A repeated key overwrites the earlier value.
  auto page = runtime::make<BMFontPage>(-1, std::nullopt);
  BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
    if (key == "id")
      page->id = BMFontUtil::intOrZero(value);
    else if (key == "file")
      page->file = value;
    else
      FlxG::log->warn(runtime::Dynamic("Unexpected font char attribute: " + key + "=" + value));
  });
  return page;
}

Ref<BMFontPage> BMFontPage::fromXml(const BMFontXml& element) {
  const AttribAccess att = element.att();
  // Both reads are required ones and raise on a missing attribute; the id comes first, so its
  // error wins when both are absent.
  const int32_t id = att.integer("id");
  return runtime::make<BMFontPage>(id, att.string("file"));
}

BMFontPage::List BMFontPage::listFromXml(const BMFontXml& element) {
  List list;
  for (const BMFontXml& child : element.nodes("page")) list.push_back(fromXml(child));
  return list;
}

BMFontPage::List BMFontPage::listFromBytes(runtime::ByteReader& input) {
  int64_t remaining = input.readInt32();
  List list;
  // A size of zero or less gives an empty list. A name running past the stated size is still read
  // whole; the remainder then drops below zero and ends the loop.
  while (remaining > 0) {
    const size_t start = input.position();
    std::string name = input.readZeroEnded();
    list.push_back(runtime::make<BMFontPage>(int32_t(list.size()), std::move(name)));
    // Counting by reader position covers all the bytes a read consumed, not just the name's
    // length. With a size of 14, two reads of 7 bytes each leave 7, then 0.
    remaining -= int64_t(input.position() - start);
  }
  return list;
}

RUNTIME_REGISTER() {
  using P = BMFontPage;
  runtime::ClassBuilder<P>("flixel.graphics.frames.bmfont.BMFontPage")
      .constructor<int32_t, std::optional<std::string>>()
      .field("id", &P::id)
      .field("file", &P::file)
      .staticMethod("fromText", &P::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return P::fromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromXml",
          +[](const runtime::Dynamic& node) { return P::listFromXml(BMFontXml(XmlNode::from(node))); })
      .staticMethod(
          "listFromBytes",
          +[](Ref<runtime::ByteReader> input) { return P::listFromBytes(BMFontUtil::input(input)); });
}

}  // namespace flixel::graphics::frames::bmfont
