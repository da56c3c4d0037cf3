// The binary form: header checks, each block's layout, and data that ends
// early or holds blocks of unknown types.
#include <gtest/gtest.h>

#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/graphics/frames/bmfont/BMFontTestSupport.h"

namespace {

using namespace flixel::graphics::frames::bmfont;
using bmfonttest::BMFontTest;
using bmfonttest::errorOf;
using runtime::Ref;

// Builds binary descriptions byte by byte, little-endian.
struct Writer {
  // Each method below appends here and returns the writer, so calls chain in the order of the
  // bytes. read() leaves the bytes as they are, so one writer can be read again.
  std::vector<uint8_t> bytes;
  Writer& u8(int v) {
    bytes.push_back(uint8_t(v));
    return *this;
  }
  // Low byte first, and just the low 16 bits count: 0x8000 is written as 00 80.
  Writer& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  // The high half is shifted as an unsigned value, so a negative number gives its plain two's
  // complement bytes: -1 becomes FF FF FF FF.
  Writer& i32(int32_t v) { return u16(v & 0xFFFF).u16((uint32_t(v) >> 16) & 0xFFFF); }
  Writer& text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Writer& header(int version = 3) { return text("BMF").u8(version); }
  // The length is taken from the content, so it always matches. Tests that need a wrong length or
  // a cut block write the type and the length by hand with u8 and i32.
  Writer& block(int type, const Writer& content) {
    u8(type).i32(int32_t(content.bytes.size()));
    bytes.insert(bytes.end(), content.bytes.begin(), content.bytes.end());
    return *this;
  }
  Ref<BMFont> read() const { return BMFont::fromBytes(runtime::makeBytes(bytes)); }
};

// Fourteen fixed bytes, then the face and its closing zero. The fixed part is size (2), flags,
// charset, stretch (2), aa, four paddings, two spacings and outline. The numbers 1 to 7 run on, so
// two swapped fields would show.
Writer info(int flags, int charset, const std::string& face = "Arial") {
  return Writer()
      .u16(-3 & 0xFFFF)
      .u8(flags)
      .u8(charset)
      .u16(100)
      .u8(4)
      .u8(1)
      .u8(2)
      .u8(3)
      .u8(4)
      .u8(5)
      .u8(6)
      .u8(7)
      .text(face)
      .u8(0);
}
// Exactly 15 bytes: five 16-bit values, the flag byte and four channel bytes. The default line
// height has its top bit set, to show that the reader takes it as signed.
Writer common(int lineHeight = 0x8000) {
  return Writer().u16(lineHeight).u16(26).u16(256).u16(128).u16(1).u8(0x03).u8(1).u8(2).u8(3).u8(4);
}
// Takes the writer by value and hands back a copy with one 20-byte record added, so nested calls
// lay records end to end. The 0xFFFE is an x offset of -2.
Writer glyph(Writer w, int32_t id, int x) {
  return w.i32(id).u16(x).u16(2).u16(3).u16(4).u16(0xFFFE).u16(6).u16(7).u8(200).u8(15);
}

TEST_F(BMFontTest, BinaryHeaderAndNoBlocks) {
  Ref<BMFont> bare = Writer().header().read();
  // With no blocks all five parts stay unset. The text form differs: it gives empty lists of pages
  // and chars even for an empty text.
  EXPECT_FALSE(bare->info || bare->common || bare->pages || bare->chars || bare->kernings);
  EXPECT_TRUE(warnings.lines.empty());

  // The error gives character codes: G is 71 where F, 70, belongs.
  EXPECT_EQ(errorOf([] { Writer().text("BMG").u8(3).read(); }),
            "Invalid binary .fnt file. Found 71, expected 70");
  // Three bytes are enough for this error, though the version byte is missing: the letters are
  // checked as they are read, and the first wrong one ends the reading.
  EXPECT_EQ(errorOf([] { Writer().text("iMF").read(); }), "Invalid binary .fnt file. Found 105, expected 66");
  // Right letters that run out give the other error: the first case lacks the second letter, the
  // next one the version byte. Just the start of the message is compared.
  EXPECT_EQ(errorOf([] { Writer().text("B").read(); }).rfind("Unexpected end of input", 0), 0u);
  EXPECT_EQ(errorOf([] { Writer().text("BMF").read(); }).rfind("Unexpected end of input", 0), 0u);

  // An earlier version draws a warning, but the blocks are still read. A later one, such as 4
  // below, is read in silence.
  Writer().header(2).block(2, common()).read();
  EXPECT_EQ(warnings.lines,
            std::vector<std::string>{"The BMFont parser is made to work on files with version 3. "
                                     "Using earlier versions can cause issues!"});
  warnings.lines.clear();
  Writer().header(4).read();
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(BMFontTest, BinaryInfoBlock) {
  struct Case {
    int flags;
    bool smooth, unicode, italic, bold, fixedHeight;
  };
  // 0x90 has two bits set and gives two true fields. 0x07 sets the low three bits, which none of
  // these fields reads, and 0xF8 sets the upper five, one for each field.
  const Case cases[] = {{0x90, true, false, false, true, false},
                        {0x07, false, false, false, false, false},
                        {0xF8, true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Ref<BMFont> f = Writer().header().block(1, info(c.flags, 0)).read();
    const BMFontInfo& i = *f->info;
    EXPECT_EQ((std::array<bool, 5>{i.smooth, i.unicode, i.italic, i.bold, i.fixedHeight}),
              (std::array<bool, 5>{c.smooth, c.unicode, c.italic, c.bold, c.fixedHeight}));
  }
  Ref<BMFont> f = Writer().header().block(1, info(0, 186)).read();
  const BMFontInfo& i = *f->info;
  EXPECT_EQ(i.face, "Arial");
  EXPECT_EQ(i.size, -3);
  EXPECT_EQ(i.charset, "\xC2\xBA");  // the one character with code 186
  EXPECT_EQ(i.stretchH, 100);
  EXPECT_EQ(i.aa, 4);
  EXPECT_EQ((std::array<int, 7>{i.padding->up, i.padding->right, i.padding->down, i.padding->left,
                                i.spacing->x, i.spacing->y, i.outline}),
            (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Writer().header().block(1, info(0, 0)).read()->info->charset, "");
  // The byte FF cannot occur in UTF-8, so the face gets the replacement character U+FFFD in its
  // place and keeps the letter after it.
  EXPECT_EQ(Writer()
                .header()
                .block(1, info(0, 0,
                               "\xFF"
                               "x"))
                .read()
                ->info->face,
            "\xEF\xBF\xBD"
            "x");

  // All 14 announced bytes are present, so it is the size check that fails and not the end of the
  // data. The least size is 15: the 14 fixed bytes and the zero of an empty face.
  Writer shortInfo = Writer().header().u8(1).i32(14).text(std::string(14, '\0'));
  EXPECT_EQ(errorOf([&] { shortInfo.read(); }),
            "Invalid block size for info block. Expected at least 15 got 14");
}

TEST_F(BMFontTest, BinaryCommonPagesCharsAndKernings) {
  Ref<BMFont> withCommon = Writer().header().block(2, common()).read();
  const BMFontCommon& c = *withCommon->common;
  EXPECT_EQ((std::array<int, 9>{c.lineHeight, c.base, c.scaleW, c.scaleH, c.pages, c.alphaChnl, c.redChnl,
                                c.greenChnl, c.blueChnl}),
            (std::array<int, 9>{-32768, 26, 256, 128, 1, 1, 2, 3, 4}));
  EXPECT_TRUE(c.packed);
  // Unlike the info block, which has a least size, this one must have its exact size, so one byte
  // too many is refused.
  EXPECT_EQ(errorOf([] { Writer().header().block(2, common().u8(0)).read(); }),
            "Invalid block size for common block. Expected 15 got 16");

  // A name of non-ASCII letters is counted by its bytes, so the chars block
  // after it is read from the right place.
  Ref<BMFont> f = Writer()
                      .header()
                      .block(3, Writer().text("a.png").u8(0).text("\xC3\xA9t\xC3\xA9.png").u8(0))
                      .block(4, glyph(glyph(Writer(), 65, 0x8000), 66, 9))
                      .block(5, Writer().i32(65).i32(86).u16(0xFFFE))
                      .read();
  ASSERT_EQ(f->pages->size(), 2u);
  // The block holds names and no ids, so a page's id is its position.
  EXPECT_EQ(f->pages->at(1)->id, 1);
  EXPECT_EQ(f->pages->at(1)->file, "\xC3\xA9t\xC3\xA9.png");
  ASSERT_EQ(f->chars->size(), 2u);
  // Positions and offsets are signed, so 0x8000 reads as -32768 and 0xFFFE as -2. The page is an
  // unsigned byte and stays 200.
  const BMFontChar& g = *f->chars->at(0);
  EXPECT_EQ((std::array<int, 10>{g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page,
                                 g.chnl}),
            (std::array<int, 10>{65, -32768, 2, 3, 4, -2, 6, 7, 200, 15}));
  EXPECT_FALSE(g.letter.has_value());
  EXPECT_EQ(f->chars->at(1)->x, 9);
  EXPECT_EQ(f->kernings->at(0)->amount, -2);

  // A kernings block without content gives an empty list, while a description without the block
  // leaves the list unset.
  EXPECT_TRUE(Writer().header().block(5, Writer()).read()->kernings->empty());
  // A second chars block replaces the first: two glyphs remain and not three, starting with id 2.
  Ref<BMFont> twice =
      Writer().header().block(4, glyph(Writer(), 1, 0)).block(4, glyph(glyph(Writer(), 2, 0), 3, 0)).read();
  EXPECT_EQ(twice->chars->size(), 2u);
  EXPECT_EQ(twice->chars->at(0)->id, 2);
}

TEST_F(BMFontTest, BinaryDataThatEndsEarlyOrHoldsUnknownBlocks) {
  struct Case {
    const char* name;
    Writer data;
  };
  Writer page = Writer().header().u8(3).i32(4).text("abc");  // the name's zero is missing
  // The block announces 20 bytes, one whole record, but the data stops after the four bytes of the
  // id.
  Writer record = Writer().header().u8(4).i32(20).i32(65);
  // One full record is present, but the announced length of 21 reaches one byte past the data.
  Writer oversized = Writer().header().u8(4).i32(21).text(std::string(20, '\1'));
  // A known type with no length after it is an error, unlike the unknown types at the end of this
  // test.
  Writer typeOnly = Writer().header().u8(2);
  for (const Writer* w : {&page, &record, &oversized, &typeOnly})
    EXPECT_EQ(errorOf([&] { w->read(); }).rfind("Unexpected end of input", 0), 0u);

  // An unknown block is passed over whole: its content is never read as
  // blocks of its own.
  Writer inner = Writer().u8(4).i32(20);
  // The content now has the 25 bytes of a valid chars block: type, length and one record. A reader
  // that stepped into it would find a glyph with id 99.
  inner = glyph(inner, 99, 0);
  Ref<BMFont> f = Writer().header().block(9, inner).block(2, common(10)).read();
  EXPECT_FALSE(f->chars.has_value());
  // The line height can be right only if the reader went on at the first byte after the unknown
  // block.
  EXPECT_EQ(f->common->lineHeight, 10);
  EXPECT_EQ(warnings.lines.size(), 1u);
  // Fewer than four bytes left: each is taken as a type byte of its own.
  EXPECT_FALSE(Writer().header().u8(9).u8(9).u8(9).read()->info);
}

}  // namespace
