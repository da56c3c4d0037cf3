/*
 * Reads a bitmap font description from text, XML or binary data into one `BMFont` made of info,
 * common, pages, chars and kernings. Each reader only finds the sections and leaves their content
 * to the `fromText`, `fromXml` and `fromBytes` functions of the part types. The text and XML
 * readers collect all parts before constructing the font, while the binary reader fills an empty
 * font block by block.
 */
#include "flixel/graphics/frames/bmfont/BMFont.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/ByteReader.h"
#include "runtime/Error.h"

namespace flixel::graphics::frames::bmfont {

using runtime::Ref;

namespace {

const uint8_t kSignature[] = {66, 77, 70};

// These values are compared with the type byte in the file, so they must not be renumbered.
enum BlockType : uint8_t { INFO = 1, COMMON = 2, PAGES = 3, CHARS = 4, KERNINGS = 5 };

// A block of a type this reader does not know is passed over whole, so
// that its content is never taken for blocks of its own.
void skipUnknownBlock(runtime::ByteReader& input, uint8_t type) {
  // With fewer than four bytes left there is no size to read.
  if (input.length() - input.position() < 4) return;
  const int32_t size = input.readInt32();
  FlxG::log->warn(runtime::Dynamic("Skipped a block of unknown type " + std::to_string(type) + " and size " +
                                   std::to_string(size)));
  // A negative size is turned into the largest possible skip.
  input.skip(size < 0 ? SIZE_MAX : size_t(size));
}

}  // namespace

// The optional lists keep "section absent" apart from "section present but empty".
void BMFont::construct(Ref<BMFontInfo> info_, Ref<BMFontCommon> common_,
                       std::optional<BMFontPage::List> pages_, std::optional<BMFontChar::List> chars_,
                       std::optional<BMFontKerning::List> kernings_) {
  info = std::move(info_);
  common = std::move(common_);
  pages = std::move(pages_);
  chars = std::move(chars_);
  kernings = std::move(kernings_);
}

// Works line by line: "char id=65 x=2" splits at the first blank into the tag "char" and the
// attributes "id=65 x=2". Tags must match exactly, so a "chars count=95" line is passed over. If
// "info" or "common" appears twice, the last one stays.
Ref<BMFont> BMFont::fromText(const std::string& source) {
  Ref<BMFontInfo> info;
  Ref<BMFontCommon> common;
  BMFontPage::List pages;
  BMFontChar::List chars;
  BMFontKerning::List kernings;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string_view line(source.data() + start, end - start);
    // "\r\n" ends a line like "\n"; a lone "\r" stays part of it.
    if (!line.empty() && line.back() == '\r' && end < source.size()) line.remove_suffix(1);
    // The start moves on before empty lines are skipped, otherwise the loop would never end.
    // Without a final line break `end` is the source size, so this passes it and stops the loop.
    start = end + 1;
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    // A line without a blank gets an empty tag and matches none of the branches.
    const std::string_view tag = blank == std::string_view::npos ? std::string_view() : line.substr(0, blank);
    const std::string attributes(blank == std::string_view::npos ? line : line.substr(blank + 1));
    if (tag == "char")
      chars.push_back(BMFontChar::fromText(attributes));
    else if (tag == "common")
      common = BMFontCommon::fromText(attributes);
    else if (tag == "info")
      info = BMFontInfo::fromText(attributes);
    else if (tag == "kerning")
      kernings.push_back(BMFontKerning::fromText(attributes));
    else if (tag == "page")
      pages.push_back(BMFontPage::fromText(attributes));
  }
  // No kerning lines means no kerning list at all, whereas pages and chars are passed on even when
  // empty.
  std::optional<BMFontKerning::List> pairs;
  if (!kernings.empty()) pairs = std::move(kernings);
  return runtime::make<BMFont>(info, common, std::move(pages), std::move(chars), std::move(pairs));
}

Ref<BMFont> BMFont::fromXml(const Ref<system::XmlNode>& element) {
  if (!element) throw runtime::Error("Invalid font data: the XML holds no element");
  const BMFontXml xml(element);
  const NodeAccess node = xml.node();
  Ref<BMFontInfo> info = BMFontInfo::fromXml(node.get("info"));
  Ref<BMFontCommon> common = BMFontCommon::fromXml(node.get("common"));
  BMFontPage::List pages = BMFontPage::listFromXml(node.get("pages"));
  BMFontChar::List chars = BMFontChar::listFromXml(node.get("chars"));
  std::optional<BMFontKerning::List> kernings;
  // Kernings are optional in the XML, so the element is checked for before it is read.
  if (xml.hasNode("kernings")) kernings = BMFontKerning::listFromXml(node.get("kernings"));
  return runtime::make<BMFont>(info, common, std::move(pages), std::move(chars), std::move(kernings));
}

// After the signature and a version byte come blocks, each led by its type byte. They may come in
// any order, and a repeated block replaces the earlier one. Parts without a block stay unset.
Ref<BMFont> BMFont::fromBytes(const Ref<runtime::Bytes>& bytes) {
  auto input = runtime::make<runtime::ByteReader>(bytes);
  for (uint8_t expected : kSignature) {
    const uint8_t found = input->readUInt8();
    if (found != expected)
      throw runtime::Error("Invalid binary .fnt file. Found " + std::to_string(found) + ", expected " +
                           std::to_string(expected));
  }
  // An older version only causes a warning; reading goes on in the same way.
  if (input->readUInt8() < 3)
    FlxG::log->warn(
        runtime::Dynamic("The BMFont parser is made to work on files with version 3. Using earlier versions "
                         "can cause issues!"));
  auto font = runtime::make<BMFont>();
  while (!input->atEnd()) {
    // Each block reader has to consume its whole block, since the next byte is taken as a type.
    const uint8_t type = input->readUInt8();
    switch (type) {
      case INFO:
        font->info = BMFontInfo::fromBytes(*input);
        break;
      case COMMON:
        font->common = BMFontCommon::fromBytes(*input);
        break;
      case PAGES:
        font->pages = BMFontPage::listFromBytes(*input);
        break;
      case CHARS:
        font->chars = BMFontChar::listFromBytes(*input);
        break;
      case KERNINGS:
        font->kernings = BMFontKerning::listFromBytes(*input);
        break;
      default:
        skipUnknownBlock(*input, type);
    }
  }
  return font;
}

RUNTIME_REGISTER() {
  using F = BMFont;
  BMFontFileType::info();
  // The lambdas adapt signatures for scripts: `fromXml` accepts a dynamic node, `guessType` and
  // `detectFromText` return runtime values, and `isValidBytes` answers false for null.
  runtime::ClassBuilder<F>("flixel.graphics.frames.bmfont.BMFont")
      .constructor<Ref<BMFontInfo>, Ref<BMFontCommon>, std::optional<BMFontPage::List>,
                   std::optional<BMFontChar::List>, std::optional<BMFontKerning::List>>(
          {runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(), runtime::Dynamic(),
           runtime::Dynamic()})
      .field("info", &F::info)
      .field("common", &F::common)
      .field("pages", &F::pages)
      .field("chars", &F::chars)
      .field("kernings", &F::kernings)
      .staticMethod("fromText", &F::fromText)
      .staticMethod(
          "fromXml", +[](const runtime::Dynamic& node) { return F::fromXml(system::XmlNode::from(node)); })
      .staticMethod("fromBytes", &F::fromBytes)
      .staticMethod("parse", &F::parse)
      .staticMethod(
          "guessType", +[](const runtime::Dynamic& data) { return F::guessType(data).toValue(); })
      .staticMethod(
          "detectFromText", +[](const std::string& text) { return F::detectFromText(text).toValue(); })
      .staticMethod("safeParseXML", &F::safeParseXML)
      .staticMethod(
          "isValidBytes", +[](Ref<runtime::Bytes> bytes) { return bytes && F::isValidBytes(*bytes); })
      .method("initBitmapFont", &F::initBitmapFont);
}

}  // namespace flixel::graphics::frames::bmfont
