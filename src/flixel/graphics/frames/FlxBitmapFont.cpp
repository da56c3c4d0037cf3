/*
 * Turns a region of an image into a font by cutting one sub-frame per character. The three from...
 * builders resolve their source to a frame, return the font findFont already knows for it, and
 * otherwise make a new font and fill it; the default font draws its own sheet and passes it to
 * fromXNA. Glyphs cut here go through setCharFrame into the collection's lists and into charMap
 * and charAdvance, which the lookups read. updateSourceHeight belongs after the last glyph and
 * after lineHeight is set, because it levels the heights and rebuilds the cached matrices.
 */
#include "flixel/graphics/frames/FlxBitmapFont.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Utf16.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using runtime::Ref;

namespace {

// Fonts are listed on a graphic under this type, so construct, findFont and discard have to use
// the same one.
const FlxFrameCollectionType kFont = FlxFrameCollectionType::of(FlxFrameCollectionType::FONT);

// Borders can be floating-point sums, so 0.1 + 0.2 must still match 0.3; exact equality would miss
// an existing font.
bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }

// Yields one entry per code point, not per byte, because the builders pair the nth entry with the
// nth glyph. The decode call moves i past the character it read.
std::vector<int> codePoints(const std::string& letters) {
  std::vector<int> codes;
  for (size_t i = 0; i < letters.size();) codes.push_back(int(runtime::utf16::decode(letters, i)));
  return codes;
}

// Cells that fit along one side; a zero glyph size gives one cell and a
// zero pitch never divides.
int cellCount(int extent, int glyph, int gap) {
  if (glyph == 0 || glyph + gap == 0) return 1;
  // The last cell needs no gap after it, so one gap is added to the extent: 34 pixels with glyphs
  // of 10 and gaps of 2 give 36 / 12 = 3 cells.
  return (extent + gap) / (glyph + gap);
}

// Takes the font off its graphic again, so that a failed build leaves no
// font behind to be found.
void discard(FlxBitmapFont& font) {
  if (font.parent) {
    auto& fonts = font.parent->getFramesCollections(kFont);
    // Matches by address. The caller must hold its own reference, since the list may drop the last
    // other one here and destroy still has to run.
    std::erase_if(fonts, [&font](const auto& c) { return c.get() == &font; });
  }
  font.destroy();
}

}  // namespace

const std::string FlxBitmapFont::DEFAULT_FONT_KEY = "DEFAULT_FONT_KEY";
const std::string FlxBitmapFont::DEFAULT_CHARS = [] {
  std::string chars;
  for (char c = 32; c < 127; ++c) chars += c;
  return chars;
}();
platform::geom::Point FlxBitmapFont::point;
platform::geom::Rectangle FlxBitmapFont::flashRect;

void FlxBitmapFont::construct(Ref<FlxFrame> frame_, FlxPoint border_) {
  // Checked first because the next line reads the frame's parent.
  if (!frame_) throw runtime::Error("A bitmap font needs a frame");
  FlxFramesCollection::construct(frame_->parent, kFont, border_);
  frame = std::move(frame_);
  if (parent) {
    // The glyphs draw from this graphic, so it has to stay cached even while no sprite uses it.
    parent->persist = true;
    parent->set_destroyOnNoUse(false);
  }
}

std::string FlxBitmapFont::nameOf(int charCode) {
  std::string name;
  // A code outside the Unicode range leaves the name empty, and codeOf then gives no code back for
  // it.
  if (charCode >= 0 && charCode <= 0x10FFFF) runtime::utf16::appendUtf8(name, uint32_t(charCode));
  return name;
}

// Reverses nameOf by reading the UTF-8 length from the lead byte. Continuation bytes cut off by
// the end of the name count as 0. For "é", bytes C3 A9, the lead gives 3 << 6 = 192 and the second
// byte adds 41, which makes 233.
std::optional<int> FlxBitmapFont::codeOf(const std::string& name) {
  if (name.empty()) return std::nullopt;
  auto b = [&](size_t i) { return i < name.size() ? uint32_t(uint8_t(name[i])) & 0x3F : 0u; };
  const uint32_t lead = uint8_t(name[0]);
  if (lead >= 0xF0) return int(((lead & 0x07) << 18) | (b(1) << 12) | (b(2) << 6) | b(3));
  if (lead >= 0xE0) return int(((lead & 0x0F) << 12) | (b(1) << 6) | b(2));
  if (lead >= 0xC0) return int(((lead & 0x1F) << 6) | b(1));
  return int(lead);
}

// A frame is used as it is, which lets a font come from part of an atlas. Anything else goes
// through the bitmap cache and stands for its whole image. Null means the source gave no graphic,
// and the builders pass that null on.
Ref<FlxFrame> FlxBitmapFont::resolveFrame(const runtime::Dynamic& source) {
  if (auto* f = source.as<FlxFrame>()) return Ref<FlxFrame>(f);
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic) return nullptr;
  Ref<FlxImageFrame> image = graphic->get_imageFrame();
  return image ? image->get_frame() : nullptr;
}

// Looks for the same frame object, not an equal one, and treats a missing border as (0, 0). The
// builders rely on this to get their earlier font back.
Ref<FlxBitmapFont> FlxBitmapFont::findFont(const FlxFrame* frame, FlxPoint border) {
  if (!frame || !frame->parent) return nullptr;
  const double bx = border.ptr() ? border->x : 0, by = border.ptr() ? border->y : 0;
  // Released only after both numbers are read, because the pool may hand a weak point out again.
  if (border.ptr()) border->putWeak();
  for (const auto& c : frame->parent->getFramesCollections(kFont)) {
    auto* font = dynamic_cast<FlxBitmapFont*>(c.get());
    if (font && font->frame.get() == frame && font->border.ptr() && near(font->border->x, bx) &&
        near(font->border->y, by))
      return Ref<FlxBitmapFont>(font);
  }
  return nullptr;
}

// Undoes the turn of a packed frame, then adds the region's corner. For a stored region 10 wide
// and 20 high at (100, 50), the point (3, 4) becomes (106, 53) at angle -90 and (104, 67) at angle
// 90. The point passed in is overwritten and returned.
platform::geom::Point& FlxBitmapFont::transformPoint(platform::geom::Point& p, const FlxFrame& frame) {
  const FlxRect& r = *frame.frame;
  if (frame.angle == -90) {
    const double x = p.x;
    p.x = r.width - p.y;
    p.y = x;
  } else if (frame.angle == 90) {
    const double x = p.x;
    p.x = p.y;
    p.y = r.height - x;
  }
  p.x += r.x;
  p.y += r.y;
  return p;
}

Ref<FlxBitmapFont> FlxBitmapFont::fromAngelCode(const runtime::Dynamic& source,
                                                const runtime::Dynamic& data) {
  Ref<FlxFrame> frame = resolveFrame(source);
  if (!frame) return nullptr;
  if (Ref<FlxBitmapFont> found = findFont(frame.get())) return found;
  Ref<FlxBitmapFont> font = runtime::make<FlxBitmapFont>(frame);
  try {
    // Parsing and filling both sit inside the try, since the font is already registered with its
    // graphic when either of them throws.
    return bmfont::BMFont::parse(data)->initBitmapFont(font);
  } catch (...) {
    discard(*font);
    throw;
  }
}

Ref<FlxBitmapFont> FlxBitmapFont::fromMonospace(const runtime::Dynamic& source,
                                                const std::optional<std::string>& letters, FlxPoint glyphSize,
                                                Ref<FlxRect> region, FlxPoint spacing) {
  Ref<FlxFrame> frame = resolveFrame(source);
  if (!frame) return nullptr;
  if (Ref<FlxBitmapFont> found = findFont(frame.get())) return found;
  // Absent letters mean DEFAULT_CHARS, whereas an empty string means a font without glyphs.
  const std::vector<int> codes = codePoints(letters.value_or(DEFAULT_CHARS));
  const int left = region ? int(region->x) : 0, top = region ? int(region->y) : 0;
  // Without a region the grid spans the frame's untrimmed size. The casts drop fractions, so the
  // grid works in whole pixels.
  const int regionWidth = region ? int(region->width) : int(frame->sourceSize->x);
  const int regionHeight = region ? int(region->height) : int(frame->sourceSize->y);
  if (region) region->putWeak();
  const int gapX = spacing.ptr() ? int(spacing->x) : 0, gapY = spacing.ptr() ? int(spacing->y) : 0;
  const int cellW = glyphSize.ptr() ? int(glyphSize->x) : 0, cellH = glyphSize.ptr() ? int(glyphSize->y) : 0;
  const int pitchX = cellW + gapX, pitchY = cellH + gapY;
  const int rows = cellCount(regionHeight, cellH, gapY), columns = cellCount(regionWidth, cellW, gapX);

  Ref<FlxBitmapFont> font = runtime::make<FlxBitmapFont>(frame);
  font->fontName = font->parent ? font->parent->key.value_or(std::string()) : std::string();
  font->lineHeight = font->size = cellH;
  font->spaceWidth = cellW;
  size_t n = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Covers an empty letter list, for which the check after the increment would come too late.
      if (n >= codes.size()) return font;
      // Cells are taken row by row. With 8 by 8 glyphs, gaps of 1 and no region, column 2 of row 1
      // starts at (18, 9). A zero glyph size reaches addCharFrame as an empty rectangle and is
      // skipped there.
      font->addCharFrame(codes[n], FlxRect::get(left + c * pitchX, top + r * pitchY, cellW, cellH), {},
                         cellW);
      if (++n == codes.size()) return font;
    }
  font->updateSourceHeight();
  return font;
}

Ref<FlxBitmapFont> FlxBitmapFont::fromXNA(const runtime::Dynamic& source,
                                          const std::optional<std::string>& letters, uint32_t boxColor) {
  Ref<FlxFrame> frame = resolveFrame(source);
  if (!frame) return nullptr;
  // Reuse has to come before the scan, because the first build erases the background colour that
  // the scan depends on.
  if (Ref<FlxBitmapFont> found = findFont(frame.get())) return found;
  const std::vector<int> codes = codePoints(letters.value_or(DEFAULT_CHARS));
  Ref<FlxBitmapFont> font = runtime::make<FlxBitmapFont>(frame);
  font->fontName = font->parent ? font->parent->key.value_or(std::string()) : std::string();
  BitmapData& bitmap = *font->parent->bitmap;
  // Glyph boxes are told from the background by colour alone.
  auto rgb = [&](int x, int y) {
    // The static scratch point is rewritten for each pixel, so two scans must not run at the same
    // time.
    point.x = x;
    point.y = y;
    transformPoint(point, *frame);
    return bitmap.getPixel(std::trunc(point.x), std::trunc(point.y));
  };
  // The top left pixel defines the background, so no glyph box may touch that corner.
  const uint32_t background = rgb(0, 0);
  const int width = int(frame->frame->width), height = int(frame->frame->height);
  size_t n = 0;
  for (int y = 0; y < height && n < codes.size();) {
    int tallest = 0;
    for (int x = 0; x < width && n < codes.size();) {
      if (rgb(x, y) == background) {
        ++x;
        continue;
      }
      // A box is found by its top left pixel, then measured along its top row and its left column
      // only. Both edges must therefore differ from the background along their whole length.
      int x1 = x, y1 = y + 1;
      while (x1 < width && rgb(x1, y) != background) ++x1;
      while (y1 < height && rgb(x, y1) != background) ++y1;
      const int glyphW = x1 - x, glyphH = y1 - y;
      font->addCharFrame(codes[n], FlxRect::get(x, y, glyphW, glyphH), {}, glyphW);
      // The width of a space comes from its own box, so it stays 0 when the letters contain no
      // space.
      if (codes[n] == SPACE_CODE) font->spaceWidth = glyphW;
      tallest = std::max(tallest, glyphH);
      font->size = std::max(font->size, glyphH);
      ++n;
      // Column x1 is background or the sheet's edge, so the scan can step over it.
      x = x1 + 1;
    }
    // Skips the whole band below its tallest box, so boxes of one band must start on the same
    // pixel row. A row without boxes has tallest 0 and moves the scan down by one.
    y += tallest + 1;
  }
  font->lineHeight = font->size;
  font->updateSourceHeight();

  const FlxRect& area = *frame->frame;
  const int left = int(area.x), top = int(area.y);
  // Kept in a variable because the loop zeroes this very pixel first. Unlike the scan, this
  // comparison includes alpha.
  const uint32_t clear = bitmap.getPixel32(left, top);
  for (int y = top; y < top + int(area.height); ++y)
    for (int x = left; x < left + int(area.width); ++x) {
      const uint32_t pixel = bitmap.getPixel32(x, y);
      // Erasing works on the graphic's own bitmap, so other frames over the same area see it too.
      // A boxColor of 0 means that no box colour is removed.
      if (pixel == clear || (boxColor != 0 && pixel == boxColor)) bitmap.setPixel32(x, y, 0);
    }
  return font;
}

Ref<FlxBitmapFont> FlxBitmapFont::getDefaultFont() {
  // Later calls end here: the sheet is still cached under its key and the font is still listed on
  // it.
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(DEFAULT_FONT_KEY))
    if (Ref<FlxImageFrame> image = cached->get_imageFrame())
      if (Ref<FlxBitmapFont> found = findFont(image->get_frame().get())) return found;
  // Row 0 and column 0 keep the grey fill, which gives fromXNA its background pixel at the corner.
  auto bitmap = runtime::make<BitmapData>(700, 9, true, 0xFF888888);
  std::string letters;
  const std::string& table = DEFAULT_FONT_DATA;
  for (size_t at = 0, record = 0; at + 3 <= table.size(); ++record) {
    const int w = table[at + 1] - '0', h = table[at + 2] - '0';
    // Letters are gathered in the order the boxes are drawn, left to right, which is how fromXNA
    // pairs them again.
    letters += table[at];
    // Boxes start 7 pixels apart, record 2 at 15. A width of at most 6 leaves the background
    // column that separates neighbours.
    const int left = 1 + 7 * int(record);
    // Unset pixels are black with zero alpha. They still differ from the grey in colour, so the
    // scan counts them as part of the box.
    for (int i = 0; i < w * h; ++i)
      bitmap->setPixel32(left + i % w, 1 + i / w, table[at + 3 + size_t(i)] == '1' ? 0xFFFFFFFF : 0x00000000);
    at += 3 + size_t(w * h);
  }
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(runtime::Dynamic(bitmap), false, DEFAULT_FONT_KEY);
  return fromXNA(runtime::Dynamic(graphic), letters);
}

void FlxBitmapFont::addCharFrame(int charCode, Ref<FlxRect> rect, FlxPoint offset, int xAdvance) {
  // The first glyph of a character wins here, and empty rectangles are dropped silently.
  // setCharFrame has neither check and replaces the lookups.
  if (!rect || rect->width == 0 || rect->height == 0 || framesByName.count(nameOf(charCode))) return;
  setCharFrame(charCode, std::move(rect), xAdvance, std::move(offset));
}

void FlxBitmapFont::setCharFrame(int charCode, Ref<FlxRect> rect, int xAdvance, FlxPoint offset) {
  if (!rect) throw runtime::Error("A glyph needs a rectangle");
  const std::string name = nameOf(charCode);
  // Only reported: the glyph is still added, as an empty frame that keeps its advance.
  if (rect->width == 0 || rect->height == 0)
    FlxG::log->error(runtime::Dynamic("Invalid frame size: " + rect->toString() + " for char \"" + name +
                                      "\" in font \"" + fontName + "\""));
  Ref<FlxFrame> glyph = frame->subFrameTo(*rect);
  if (offset.ptr()) {
    // A positive offset moves the glyph inside its frame, so the frame grows with it: 8 pixels
    // wide with an offset of 2 makes a width of 10. A negative offset leaves the size alone.
    if (offset->x > 0) glyph->sourceSize->x += offset->x;
    if (offset->y > 0) glyph->sourceSize->y += offset->y;
    // subFrameTo cached the matrices before this shift, so they stay out of date until
    // updateSourceHeight runs.
    glyph->offset->add(offset->x, offset->y);
    offset->putWeak();
  }
  glyph->name = name;
  frames.push_back(glyph);
  framesByName[name] = glyph;
  charMap[charCode] = glyph;
  charAdvance[charCode] = xAdvance;
}

void FlxBitmapFont::updateSourceHeight() {
  for (const auto& f : frames) {
    f->sourceSize->y = lineHeight;
    // Needed even where the height stays the same, since setCharFrame may have moved the offset
    // after the last caching.
    f->cacheFrameMatrix();
  }
}

Ref<FlxFrame> FlxBitmapFont::getCharFrame(int charCode) const {
  auto it = charMap.find(charCode);
  return it == charMap.end() ? nullptr : it->second;
}

int FlxBitmapFont::getCharAdvance(int charCode) const {
  auto it = charAdvance.find(charCode);
  return it == charAdvance.end() ? 0 : it->second;
}

// The width of the untrimmed frame, including a positive x offset. It is not the advance, and an
// unknown character gives 0.
double FlxBitmapFont::getCharWidth(int charCode) const {
  auto it = charMap.find(charCode);
  return it == charMap.end() ? 0 : it->second->sourceSize->x;
}

// The order of the pair matters: "AV" and "VA" are separate entries. Adding a pair again replaces
// its amount.
void FlxBitmapFont::addKerningPair(int first, int second, int amount) { kerning[first][second] = amount; }

int FlxBitmapFont::getKerning(int first, int second) const {
  auto outer = kerning.find(first);
  if (outer == kerning.end()) return 0;
  auto inner = outer->second.find(second);
  return inner == outer->second.end() ? 0 : inner->second;
}

Ref<FlxFramesCollection> FlxBitmapFont::addBorder(const FlxPoint& extra) {
  const double ex = extra.ptr() ? extra->x : 0, ey = extra.ptr() ? extra->y : 0;
  if (extra.ptr()) extra->putWeak();
  const double bx = (border.ptr() ? border->x : 0) + ex, by = (border.ptr() ? border->y : 0) + ey;
  // The search uses the total border, while the new frames below are inset by the extra alone,
  // because this font's frames already carry its own border. A border of 1 with 2 more is looked
  // up as 3 and cut by 2.
  if (Ref<FlxBitmapFont> found = findFont(frame.get(), FlxPoint::weak(bx, by))) return found;
  Ref<FlxBitmapFont> font = runtime::make<FlxBitmapFont>(frame, FlxPoint::get(bx, by));
  font->spaceWidth = spaceWidth;
  font->fontName = fontName;
  font->numLetters = numLetters;
  font->minOffsetX = minOffsetX;
  font->size = size;
  font->lineHeight = lineHeight;
  font->italic = italic;
  font->bold = bold;
  Ref<math::FlxBasePoint> inset = FlxPoint::get(ex, ey).ref();
  for (const auto& f : frames) {
    Ref<FlxFrame> bordered = f->setBorderTo(inset);
    font->pushFrame(bordered);
    if (!f->name) continue;
    // The frames carry just a name, so the code is read back from it to rebuild the two lookups.
    // Advances stay as they were, because the border does not change the spacing.
    if (std::optional<int> code = codeOf(*f->name)) {
      font->charMap[*code] = bordered;
      font->charAdvance[*code] = getCharAdvance(*code);
    }
  }
  inset->put();
  font->updateSourceHeight();
  return font;
}

void FlxBitmapFont::destroy() {
  FlxFramesCollection::destroy();
  frame = nullptr;
  fontName.clear();
  charMap.clear();
  charAdvance.clear();
}

namespace {

// Copies the entries, so adding or removing keys in the result leaves the font untouched. The
// frames inside are still the shared objects.
template <class Value, class Convert>
Ref<runtime::IntMap> snapshot(const std::unordered_map<int, Value>& map, Convert convert) {
  auto out = runtime::make<runtime::IntMap>();
  for (const auto& [code, value] : map) out->entries[code] = convert(value);
  return out;
}

}  // namespace

// Makes the class reachable by name from the runtime. The braces give defaults for trailing
// arguments, and findFont is wrapped because the native one takes a plain pointer.
RUNTIME_REGISTER() {
  using F = FlxBitmapFont;
  using runtime::Dynamic;
  runtime::ClassBuilder<F>("flixel.graphics.frames.FlxBitmapFont",
                           "flixel.graphics.frames.FlxFramesCollection")
      .constructor<Ref<FlxFrame>, FlxPoint>({Dynamic()})
      .field("size", &F::size)
      .field("lineHeight", &F::lineHeight)
      .field("bold", &F::bold)
      .field("italic", &F::italic)
      .field("fontName", &F::fontName)
      .field("numLetters", &F::numLetters)
      .field("minOffsetX", &F::minOffsetX)
      .field("spaceWidth", &F::spaceWidth)
      .field("frame", &F::frame)
      .staticField("SPACE_CODE", &F::SPACE_CODE)
      .staticField("TAB_CODE", &F::TAB_CODE)
      .staticField("NEW_LINE_CODE", &F::NEW_LINE_CODE)
      .staticField("DEFAULT_FONT_KEY", &F::DEFAULT_FONT_KEY)
      .staticField("DEFAULT_FONT_DATA", &F::DEFAULT_FONT_DATA)
      .staticField("DEFAULT_CHARS", &F::DEFAULT_CHARS)
      .staticMethod("getDefaultFont", &F::getDefaultFont)
      .staticMethod("fromAngelCode", &F::fromAngelCode)
      .staticMethod("fromXNA", &F::fromXNA, {Dynamic(), Dynamic(0)})
      .staticMethod("fromMonospace", &F::fromMonospace, {Dynamic(), Dynamic()})
      .staticMethod("findFont",
                    +[](Ref<FlxFrame> frame, FlxPoint border) { return F::findFont(frame.get(), border); },
                    {Dynamic()})
      .method("addCharFrame", &F::addCharFrame)
      .method("setCharFrame", &F::setCharFrame, {Dynamic()})
      .method("updateSourceHeight", &F::updateSourceHeight)
      .method("charExists", &F::charExists)
      .method("getCharFrame", &F::getCharFrame)
      .method("getCharAdvance", &F::getCharAdvance)
      .method("getCharWidth", &F::getCharWidth)
      .method("addKerningPair", &F::addKerningPair)
      .method("getKerning", &F::getKerning)
      .method("addBorder", &F::addBorder)
      .method("destroy", &F::destroy);
  // The maps read as snapshots in the runtime's own map type.
  runtime::ClassInfo* info = runtime::Registry::defineClass("flixel.graphics.frames.FlxBitmapFont");
  auto font = [](runtime::Object* o) { return static_cast<F*>(o); };
  info->ownField(runtime::Symbol("charMap")).get = [font](runtime::Object* o) {
    return Dynamic(snapshot(font(o)->charMap, [](const Ref<FlxFrame>& v) { return Dynamic(v); }));
  };
  info->ownField(runtime::Symbol("charAdvance")).get = [font](runtime::Object* o) {
    return Dynamic(snapshot(font(o)->charAdvance, [](int v) { return Dynamic(v); }));
  };
  info->ownField(runtime::Symbol("kerning")).get = [font](runtime::Object* o) {
    // The inner maps are converted as well, so the result is a map of maps.
    return Dynamic(snapshot(font(o)->kerning, [](const std::unordered_map<int, int>& inner) {
      return Dynamic(snapshot(inner, [](int v) { return Dynamic(v); }));
    }));
  };
}

}  // namespace flixel::graphics::frames
