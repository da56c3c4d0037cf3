// The bitmap-font frame collection: reuse per frame and border, monospace
// grids, sheets of glyph boxes, borders, glyph bookkeeping and the
// built-in default font.
#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "support/Golden.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxBitmapFont;
using flixel::graphics::frames::FlxFrame;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

class BitmapFontTest : public graphicstest::GraphicsTest {
 protected:
  // Registers a picture filled with one colour, transparent by default. Each test or loop pass
  // picks its own key, because fonts are reused per frame and the loaders take the font's name
  // from the key.
  Ref<FlxGraphic> sheet(const std::string& key, int w, int h, uint32_t fill = 0) {
    return FlxG::bitmap->add(Dynamic(runtime::make<BitmapData>(w, h, true, fill)), false, key);
  }
  static Ref<FlxFrame> whole(const Ref<FlxGraphic>& g) { return g->get_imageFrame()->get_frame(); }
  graphicstest::LogCapture errors{flixel::system::debug::log::LogStyle::ERROR()};
};

TEST_F(BitmapFontTest, FontsAreReusedPerFrameAndBorder) {
  Ref<FlxGraphic> g = sheet("reuse", 32, 32);
  Ref<FlxBitmapFont> a = FlxBitmapFont::fromMonospace(Dynamic(g), std::string("ab"), FlxPoint::get(8, 8));
  // Other letters, another glyph size and another loader still return the first font: none of them
  // takes part in the lookup, so the arguments of a later request have no effect. A graphic also
  // stands for its whole-picture frame.
  EXPECT_EQ(FlxBitmapFont::fromMonospace(Dynamic(g), std::string("xyz"), FlxPoint::get(4, 4)), a);
  EXPECT_EQ(FlxBitmapFont::fromXNA(Dynamic(whole(g))), a);
  // The 16 x 16 part is a frame of its own and gets its own font, while both fonts keep the one
  // graphic as parent.
  Ref<FlxFrame> half = whole(g)->subFrameTo(*FlxRect::get(0, 0, 16, 16));
  Ref<FlxBitmapFont> b = FlxBitmapFont::fromMonospace(Dynamic(half), std::string("ab"), FlxPoint::get(8, 8));
  EXPECT_NE(b, a);
  EXPECT_EQ(b->parent, a->parent);
  EXPECT_TRUE(g->persist);
  EXPECT_FALSE(g->destroyOnNoUse);
}

// Letters run row by row through the cells. With 32 / 8 = 4 columns, 'F' is number 5 counted from
// 0, so it lands in column 1 of row 1, at (8, 8).
TEST_F(BitmapFontTest, MonospaceGrids) {
  struct Case {
    const char* name;
    int letters;
    double glyphW, glyphH;
    size_t frames;
    double sourceHeight;
  };
  // A 32 x 32 sheet of 8 x 8 cells holds 16 of them.
  const Case cases[] = {
      {"fewer letters than cells stop early", 10, 8, 8, 10, 8},
      {"more letters fill every cell", 20, 8, 8, 16, 8},
      {"a glyph height of 0 adds none", 20, 8, 0, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string letters;
    for (int i = 0; i < c.letters; ++i) letters += char('A' + i);
    Ref<FlxBitmapFont> font = FlxBitmapFont::fromMonospace(
        Dynamic(sheet("mono" + std::to_string(n++), 32, 32)), letters, FlxPoint::get(c.glyphW, c.glyphH));
    ASSERT_EQ(font->frames.size(), c.frames);
    EXPECT_EQ(font->lineHeight, int(c.glyphH));
    EXPECT_EQ(font->spaceWidth, int(c.glyphW));
    EXPECT_EQ(font->fontName, "mono" + std::to_string(n - 1));
    // Without frames, back() has no element to return and 'F' has no frame to read, so the
    // zero-height case stops at the metrics above.
    if (c.frames) {
      EXPECT_EQ(font->frames.back()->sourceSize->y, c.sourceHeight);
      EXPECT_EQ(font->getCharFrame('F')->frame->toString(), "(x: 8 | y: 8 | w: 8 | h: 8)");
      EXPECT_EQ(font->getCharAdvance('A'), 8);
    }
  }
  // Spacing and a region move the cells; a zero pitch never divides.
  Ref<FlxBitmapFont> spaced =
      FlxBitmapFont::fromMonospace(Dynamic(sheet("spaced", 32, 32)), std::string("abcd"), FlxPoint::get(8, 8),
                                   FlxRect::get(2, 1, 20, 20), FlxPoint::get(2, 3));
  // The pitch is glyph plus spacing, 10 across and 11 down, counted from the region's corner (2,
  // 1): 'b' starts at 2 + 10 = 12. A third column would start at 22, the region's right edge, so
  // 'c' wraps to x 2, y 1 + 11 = 12.
  EXPECT_EQ(spaced->getCharFrame('b')->frame->toString(), "(x: 12 | y: 1 | w: 8 | h: 8)");
  EXPECT_EQ(spaced->getCharFrame('c')->frame->toString(), "(x: 2 | y: 12 | w: 8 | h: 8)");
  Ref<FlxBitmapFont> zero = FlxBitmapFont::fromMonospace(Dynamic(sheet("zero", 32, 32)), std::string("ab"),
                                                         FlxPoint::get(8, 8), nullptr, FlxPoint::get(-8, -8));
  // Glyph 8 plus spacing -8 gives a pitch of 0, which leaves a single cell, so 'b' gets no frame.
  EXPECT_EQ(zero->frames.size(), 1u);
}

// Boxes of glyph colour on a background: rows of boxes of different
// heights, a glyph pixel that differs from the background only in alpha,
// and a box colour to clear.
TEST_F(BitmapFontTest, SheetScan) {
  // The loader is given the letters and the box colour but not the background, which has to come
  // from the picture itself; pixel (0, 0) is left in that colour.
  const uint32_t bg = 0xFF00FF00, ink = 0xFFFFFFFF, box = 0xFF0000FF;
  Ref<FlxGraphic> g = sheet("xna", 12, 10, bg);
  // A reference to the graphic's own bitmap, not a copy: the loader clears colours in it, and the
  // last checks read them back. All painting has to come before the font is built.
  BitmapData& b = *g->bitmap;
  auto fill = [&](int x, int y, int w, int h, uint32_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) b.setPixel32(i, j, c);
  };
  fill(1, 0, 2, 3, ink);         // "a": 2 x 3
  // Ink reaches y 4 in the columns at x 5 and 6, but the next fill interrupts the left column
  // there, so the height is 4 and not 5. That fill must stay after this one.
  fill(4, 0, 3, 5, ink);         // "b": 3 x 4, the row's tallest, measured down its left column
  fill(4, 4, 1, 1, 0x8000FF00);  // the background's colour at half alpha: background to the scan
  fill(8, 0, 1, 1, box);         // a pixel in box colour: a 1 x 1 glyph "c"
  fill(10, 4, 1, 1, ink);        // in the row right below "b": never scanned
  fill(0, 5, 2, 2, ink);         // the next scan row: "d"
  fill(3, 5, 1, 1, ink);         // one column right of the gap after "d": "e"
  Ref<FlxBitmapFont> font = FlxBitmapFont::fromXNA(Dynamic(g), std::string("abcde"), box);
  ASSERT_EQ(font->frames.size(), 5u);
  EXPECT_EQ(font->getCharFrame('a')->frame->toString(), "(x: 1 | y: 0 | w: 2 | h: 3)");
  EXPECT_EQ(font->getCharFrame('b')->frame->toString(), "(x: 4 | y: 0 | w: 3 | h: 4)");
  EXPECT_EQ(font->getCharFrame('c')->frame->toString(), "(x: 8 | y: 0 | w: 1 | h: 1)");
  EXPECT_EQ(font->getCharFrame('d')->frame->toString(), "(x: 0 | y: 5 | w: 2 | h: 2)");
  EXPECT_EQ(font->getCharFrame('e')->frame->toString(), "(x: 3 | y: 5 | w: 1 | h: 1)");
  EXPECT_EQ(font->size, 4);
  EXPECT_EQ(font->lineHeight, 4);
  EXPECT_EQ(font->getCharAdvance('b'), 3);
  EXPECT_EQ(font->fontName, "xna");
  // Clearing compares the full ARGB value while the scan ignores alpha. The half-transparent pixel
  // at (4, 4) therefore ends a glyph when it is measured, yet keeps its colour here.
  EXPECT_EQ(b.getPixel32(0, 0), 0u);           // background cleared
  EXPECT_EQ(b.getPixel32(8, 0), 0u);           // box colour cleared
  EXPECT_EQ(b.getPixel32(4, 4), 0x8000FF00u);  // same colour, other alpha: kept
  EXPECT_EQ(b.getPixel32(1, 0), ink);
}

TEST_F(BitmapFontTest, GlyphBookkeeping) {
  auto font = runtime::make<FlxBitmapFont>(whole(sheet("book", 32, 32)));
  font->fontName = "f";
  font->addCharFrame(65, FlxRect::get(0, 0, 4, 5), FlxPoint::get(2, -1), 6);
  font->addCharFrame(65, FlxRect::get(8, 0, 4, 5), {}, 9);  // the first glyph of a character wins
  font->addCharFrame(66, FlxRect::get(0, 0, 0, 5), {}, 9);  // empty: skipped silently
  EXPECT_TRUE(errors.lines.empty());
  EXPECT_EQ(font->frames.size(), 1u);
  const Ref<FlxFrame>& a = font->getCharFrame(65);
  EXPECT_EQ(a->sourceSize->x, 6);  // width + positive x offset
  EXPECT_EQ(a->sourceSize->y, 5);  // a negative offset adds nothing
  EXPECT_EQ(a->offset->x, 2);
  EXPECT_EQ(a->offset->y, -1);
  EXPECT_EQ(font->getCharAdvance(65), 6);
  EXPECT_EQ(font->getCharWidth(65), 6);
  // An unmapped code yields width 0 and a null frame, so callers have to check the frame before
  // using it.
  EXPECT_EQ(font->getCharWidth(90), 0);
  EXPECT_EQ(font->getCharFrame(90), nullptr);

  font->setCharFrame(65, FlxRect::get(8, 0, 4, 5), 9);  // set replaces the mapping, keeps the old frame
  EXPECT_EQ(font->frames.size(), 2u);
  EXPECT_EQ(font->getCharFrame(65)->frame->x, 8);
  // Unlike addCharFrame, setCharFrame reports an empty region, and it still maps the character.
  // The list compared below holds just this one line, so the earlier calls logged nothing.
  font->setCharFrame(67, FlxRect::get(1, 2, 0, 0), 1);
  EXPECT_EQ(errors.lines,
            std::vector<std::string>{
                "Invalid frame size: (x: 1 | y: 2 | w: 0 | h: 0) for char \"C\" in font \"f\""});
  EXPECT_TRUE(font->charExists(67));

  // The second value for the same pair replaces the first. Pairs are ordered: (86, 65) was not set
  // and reads as 0.
  font->addKerningPair(65, 86, -1);
  font->addKerningPair(65, 86, -2);
  EXPECT_EQ(font->getKerning(65, 86), -2);
  EXPECT_EQ(font->getKerning(86, 65), 0);

  // Names carry the whole code point, also beyond U+FFFF.
  font->addCharFrame(0x1F600, FlxRect::get(0, 8, 4, 4), {}, 4);
  EXPECT_EQ(*font->getCharFrame(0x1F600)->name, "\xF0\x9F\x98\x80");
  EXPECT_EQ(FlxBitmapFont::codeOf("\xF0\x9F\x98\x80"), 0x1F600);
}

TEST_F(BitmapFontTest, AddBorder) {
  // The string has three bytes but two letters, as \xC3\xA9 is U+00E9 in UTF-8. Cells are handed
  // out per code point, so the second one, at x 8, belongs to 0xE9.
  Ref<FlxBitmapFont> font = FlxBitmapFont::fromMonospace(Dynamic(sheet("border", 32, 16)),
                                                         std::string("a\xC3\xA9"), FlxPoint::get(8, 8));
  font->addKerningPair('a', 'a', 3);
  font->minOffsetX = 2;
  // addBorder returns the base collection type, so the result is cast; another type would give
  // null and stop at the assertion. The new reference is taken before the temporary one ends.
  auto bordered =
      runtime::Ref<FlxBitmapFont>(dynamic_cast<FlxBitmapFont*>(font->addBorder(FlxPoint::get(1, 1)).get()));
  ASSERT_NE(bordered, nullptr);
  EXPECT_NE(bordered, font);
  EXPECT_EQ(bordered->border->x, 1);
  EXPECT_EQ(bordered->border->y, 1);
  // A border of 1 trims each side of the 8 x 8 cell: 'a' moves from (0, 0) to (1, 1) and shrinks
  // to 8 - 2 = 6. Advance and line height stay 8. minOffsetX is carried over, but kerning pairs
  // are not.
  EXPECT_EQ(bordered->getCharFrame('a')->frame->toString(), "(x: 1 | y: 1 | w: 6 | h: 6)");
  EXPECT_EQ(bordered->getCharFrame(0xE9)->frame->toString(), "(x: 9 | y: 1 | w: 6 | h: 6)");
  EXPECT_EQ(bordered->getCharAdvance(0xE9), 8);
  EXPECT_EQ(bordered->getKerning('a', 'a'), 0);
  EXPECT_EQ(bordered->minOffsetX, 2);
  EXPECT_EQ(bordered->lineHeight, 8);
  // Fonts are found by frame plus border, so the same border gives the same object, and a lookup
  // without a border gives the plain font.
  EXPECT_EQ(font->addBorder(FlxPoint::get(1, 1)).get(), bordered.get());
  EXPECT_EQ(FlxBitmapFont::findFont(font->frame.get(), FlxPoint::get(1, 1)), bordered);
  EXPECT_EQ(FlxBitmapFont::findFont(font->frame.get()), font);
}

// The point is relative to the 4 x 6 region at (10, 20) and is rewritten in place in sheet
// coordinates: unturned, (1, 2) becomes (11, 22). In a turned frame the point's x runs along the
// sheet's y axis: -90 gives 20 + 1 = 21, and 90 counts up from the bottom edge, 20 + 6 - 1 = 25.
TEST_F(BitmapFontTest, TransformPointFollowsTheFrameAngle) {
  auto frame = runtime::make<FlxFrame>(sheet("turn", 32, 32));
  frame->set_frame(FlxRect::get(10, 20, 4, 6));
  struct Case {
    int angle;
    double x, y;
  };
  for (Case c : {Case{0, 11, 22}, Case{-90, 12, 21}, Case{90, 12, 25}}) {
    SCOPED_TRACE(c.angle);
    frame->angle = c.angle;
    platform::geom::Point p(1, 2);
    FlxBitmapFont::transformPoint(p, *frame);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST_F(BitmapFontTest, DefaultFont) {
  EXPECT_EQ(FlxBitmapFont::DEFAULT_FONT_DATA.size(), 2867u);
  Ref<FlxBitmapFont> font = FlxBitmapFont::getDefaultFont();
  EXPECT_EQ(FlxBitmapFont::getDefaultFont(), font);
  Ref<FlxGraphic> g = FlxG::bitmap->get(FlxBitmapFont::DEFAULT_FONT_KEY);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width, 700);
  EXPECT_EQ(g->height, 9);
  EXPECT_EQ(font->parent, g);
  // Codes 32 to 126 are 95 characters; without the backtick 94 remain. The loop below skips it
  // too, because its frame is null.
  EXPECT_EQ(font->charMap.size(), 94u);
  EXPECT_FALSE(font->charExists('`'));
  EXPECT_EQ(font->size, 7);
  EXPECT_EQ(font->lineHeight, 7);
  EXPECT_EQ(font->spaceWidth, 3);
  for (char c = 32; c < 127; ++c)
    if (c != '`') {
      EXPECT_EQ(font->getCharAdvance(c), font->getCharFrame(c)->frame->width) << c;
    }

  // Reads 'A' back from the sheet as text, '1' for opaque white and '0' for anything else. The 5 x
  // 6 window is one column and one row larger than the inked shape, so the gap beside it is
  // checked too.
  const Ref<FlxFrame>& a = font->getCharFrame('A');
  std::vector<std::string> rows;
  for (int y = 0; y < 6; ++y) {
    std::string row;
    for (int x = 0; x < 5; ++x)
      row += g->bitmap->getPixel32(a->frame->x + x, a->frame->y + y) == 0xFFFFFFFF ? '1' : '0';
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"01100", "10010", "10010", "11110", "10010", "00000"}));
  EXPECT_TRUE(testsupport::matchesGolden(g->bitmap->toImage(), "default_bitmap_font", 0));
}

}  // namespace
