// The integer rule every reader shares, the padding and spacing lists, the
// records' defaults and the text form.
#include <gtest/gtest.h>

#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/graphics/frames/bmfont/BMFontTestSupport.h"
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "runtime/EReg.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using namespace flixel::graphics::frames::bmfont;
using bmfonttest::BMFontTest;
using runtime::Ref;

TEST(BMFontIntegers, OneRuleForEveryReader) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // White space in front is skipped, then come an optional sign and an optional 0x, and reading
  // stops at the first character that is no digit. So 12px is 12 and 2.5 is 2. In 0xg and 0x the
  // leading zero already counts as a number. Values out of range stand at the nearest limit. With
  // no digit at the start there is no value at all.
  const Case cases[] = {
      {"12px", 12},
      {"2.5", 2},
      {"0x10", 16},
      {" 7", 7},
      {"\t\n-3", -3},
      {"0xg", 0},
      {"0X1f", 31},
      {"-0x10", -16},
      {"+0x10", 16},
      {"0x", 0},
      {"-0x", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"x12", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BMFontUtil::readInt(c.text), c.value);
    // The second function follows the same rule and differs only where there is no number: it
    // gives 0 instead of no value.
    EXPECT_EQ(BMFontUtil::intOrZero(c.text), c.value.value_or(0));
  }
}

TEST(BMFontRecords, PaddingAndSpacingFromText) {
  struct Case {
    const char* text;
    std::array<int, 4> padding;
    std::array<int, 2> spacing;
  };
  // Both records read the same lists, padding in the order up, right, down, left and spacing as x,
  // y. Missing entries are 0 and surplus ones are dropped, as the 8 in the third case is. An entry
  // that is empty or no number is 0 but keeps its place, so in ,,9 the 9 is the third value, down.
  const Case cases[] = {
      {"1,2", {1, 2, 0, 0}, {1, 2}}, {"", {0, 0, 0, 0}, {0, 0}},       {"4, 5,6,7,8", {4, 5, 6, 7}, {4, 5}},
      {"a,3", {0, 3, 0, 0}, {0, 3}}, {"0x10", {16, 0, 0, 0}, {16, 0}}, {"-2", {-2, 0, 0, 0}, {-2, 0}},
      {",,9", {0, 0, 9, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ref<BMFontPadding> p = BMFontPadding::fromString(c.text);
    EXPECT_EQ((std::array<int, 4>{p->up, p->right, p->down, p->left}), c.padding);
    Ref<BMFontSpacing> s = BMFontSpacing::fromString(c.text);
    EXPECT_EQ((std::array<int, 2>{s->x, s->y}), c.spacing);
  }
}

TEST(BMFontRecords, InfoWithoutPaddingGetsRecordsOfItsOwn) {
  auto a = runtime::make<BMFontInfo>("a", 1, false, false, std::nullopt, false, 100, false, 1);
  auto b = runtime::make<BMFontInfo>("b", 1, false, false, std::nullopt, false, 100, false, 1);
  // The records can be changed, so a default shared by two infos would let a change in one show up
  // in the other. The writes below prove that they are separate.
  ASSERT_NE(a->padding, b->padding);
  ASSERT_NE(a->spacing, b->spacing);
  a->padding->up = 5;
  a->spacing->x = 5;
  EXPECT_EQ(b->padding->up, 0);
  EXPECT_EQ(b->spacing->x, 0);
  EXPECT_FALSE(runtime::make<BMFontChar>(1, 0, 0, 0, 0, 0, 0, 0, 0, 0)->letter.has_value());
}

TEST_F(BMFontTest, AttributesFollowThePattern) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> attributes;
  };
  // A quoted value ends at a quote followed by white space or the end, so a"b c keeps its inner
  // quote. Where no such quote exists, the value is read as unquoted: it runs to the next white
  // space and keeps its opening quote. Text with no key directly before an equals sign is passed
  // over, which is why b.png and x = 1 give nothing.
  const Case cases[] = {
      {R"(face="Arial Black" size=32)", {{"face", "Arial Black"}, {"size", "32"}}},
      {R"(face="Arial"size=32)", {{"face", R"("Arial"size=32)"}}},
      {"file=a b.png", {{"file", "a"}}},
      {"bold= italic=1", {{"bold", ""}, {"italic", "1"}}},
      {R"(a="" b=x)", {{"a", ""}, {"b", "x"}}},
      {R"(open="no close)", {{"open", R"("no)"}}},
      {R"(q="a"b c" z=1)", {{"q", R"(a"b c)"}, {"z", "1"}}},
      {"tag x = 1 y=2,3", {{"y", "2,3"}}},
      {"\xC3\xA9t\xC3\xA9=\xE2\x82\xAC k=v", {{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}, {"k", "v"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A list of pairs and not a map, so the order of the attributes is checked too.
    std::vector<std::pair<std::string, std::string>> seen;
    BMFontUtil::forEachAttribute(
        c.text, [&](const std::string& k, const std::string& v) { seen.emplace_back(k, v); });
    EXPECT_EQ(seen, c.attributes);
  }
}

TEST_F(BMFontTest, TheAttributePatternIsReplaceableAndUsedAsItIs) {
  // The pattern is static and is reached by reference, so a replacement outlives the test. The
  // original is kept here and must be put back, or the tests that follow would read attributes by
  // the wrong pattern.
  Ref<runtime::EReg> original = BMFontUtil::attFinder();
  EXPECT_EQ(BMFontUtil::attFinder(), original);  // compiled once, not per call
  // The key is the first group and the value the third, so the empty group in the middle keeps the
  // value in its place. This pattern wants a colon, so b=2 is not found.
  BMFontUtil::attFinder() = runtime::make<runtime::EReg>("(\\w+):()(\\w+)");
  std::vector<std::string> keys;
  BMFontUtil::forEachAttribute("a:1 b=2 c:3",
                               [&](const std::string& k, const std::string&) { keys.push_back(k); });
  BMFontUtil::attFinder() = original;
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));

  // Scripts replace it by name.
  const runtime::Dynamic util(const_cast<runtime::ClassInfo*>(
      runtime::Type::resolveClass("flixel.graphics.frames.bmfont.BMFontUtil")));
  // The name leads to the very object that the C++ side uses, and setting it by name below changes
  // what every later read uses.
  EXPECT_EQ(runtime::Reflect::field(util, runtime::Symbol("attFinder")).asObject(), original.get());
  auto replacement = runtime::make<runtime::EReg>("(\\w+)#()(\\w+)");
  runtime::Reflect::setField(util, runtime::Symbol("attFinder"), runtime::Dynamic(replacement));
  EXPECT_EQ(BMFontUtil::attFinder(), replacement);
  BMFontUtil::attFinder() = original;
}

TEST_F(BMFontTest, RecordsStartFromTheirDefaults) {
  // Each line names at most two attributes, so the fields checked below mostly show the values a
  // record has before anything is read into it.
  Ref<BMFont> font =
      BMFont::fromText("info \ncommon lineHeight=32\npage \nchar x=1\nkerning first=65 second=86");
  ASSERT_TRUE(font->info && font->common);
  const BMFontInfo& info = *font->info;
  EXPECT_FALSE(info.face.has_value());
  EXPECT_EQ(info.size, -1);
  EXPECT_EQ(info.stretchH, 100);
  EXPECT_EQ(info.aa, 1);
  EXPECT_FALSE(info.charset.has_value());
  EXPECT_EQ(
      (std::array<int, 4>{info.padding->up, info.padding->right, info.padding->down, info.padding->left}),
      (std::array<int, 4>{0, 0, 0, 0}));
  const BMFontCommon& common = *font->common;
  EXPECT_EQ((std::array<int, 5>{common.lineHeight, common.base, common.scaleW, common.scaleH, common.pages}),
            (std::array<int, 5>{32, -1, 1, 1, 0}));
  EXPECT_FALSE(common.packed);
  ASSERT_EQ(font->pages->size(), 1u);
  EXPECT_EQ(font->pages->at(0)->id, -1);
  EXPECT_FALSE(font->pages->at(0)->file.has_value());
  const BMFontChar& glyph = *font->chars->at(0);
  // A char line without an id keeps -1, which initBitmapFont later refuses. Sizes and offsets
  // start at 0, while id, y, page and channel start at -1.
  EXPECT_EQ((std::array<int, 10>{glyph.id, glyph.x, glyph.y, glyph.width, glyph.height, glyph.xoffset,
                                 glyph.yoffset, glyph.xadvance, glyph.page, glyph.chnl}),
            (std::array<int, 10>{-1, 1, -1, 0, 0, 0, 0, 0, -1, -1}));
  ASSERT_TRUE(font->kernings.has_value());
  EXPECT_EQ(font->kernings->at(0)->amount, -1);
}

TEST_F(BMFontTest, ValuesConvertByTheirKind) {
  // A flag is false for 0, but an empty value and the word false both read as true. Lists go
  // through the padding and spacing rule, so spacing=2 gives 2 and 0. The unquoted file name ends
  // at its space.
  Ref<BMFont> font = BMFont::fromText(
      "info face=\"Arial Black\" size=32 bold= italic=0 unicode=false padding=1,2 spacing=2 fixedHeight=1\n"
      "page id=0 file=a b.png\n"
      "page id=0 file=\"a b.png\"\n");
  const BMFontInfo& info = *font->info;
  EXPECT_EQ(info.face, "Arial Black");
  EXPECT_EQ(info.size, 32);
  EXPECT_TRUE(info.bold);
  EXPECT_FALSE(info.italic);
  EXPECT_TRUE(info.unicode);
  EXPECT_TRUE(info.fixedHeight);
  EXPECT_EQ(
      (std::array<int, 4>{info.padding->up, info.padding->right, info.padding->down, info.padding->left}),
      (std::array<int, 4>{1, 2, 0, 0}));
  EXPECT_EQ((std::array<int, 2>{info.spacing->x, info.spacing->y}), (std::array<int, 2>{2, 0}));
  ASSERT_EQ(font->pages->size(), 2u);  // same id twice: both kept, in order
  EXPECT_EQ(font->pages->at(0)->file, "a");
  EXPECT_EQ(font->pages->at(1)->file, "a b.png");
  // The default size of -1 is for a missing attribute. One that is present but holds no number is
  // read as 0.
  EXPECT_EQ(BMFont::fromText("info size=abc")->info->size, 0);  // no number is 0, not the default
}

TEST_F(BMFontTest, LineEndsTagsAndSkippedLines) {
  const std::string unix = "info face=a size=3\ncommon lineHeight=9\nchar id=65\n";
  const std::string windows = "info face=a size=3\r\ncommon lineHeight=9\r\nchar id=65\r\n";
  // The same three lines with both kinds of line end must give the same records, and the carriage
  // return must not become part of a value.
  Ref<BMFont> a = BMFont::fromText(unix), b = BMFont::fromText(windows);
  EXPECT_EQ(b->info->face, "a");
  EXPECT_EQ(b->common->lineHeight, a->common->lineHeight);
  EXPECT_EQ(b->chars->size(), 1u);

  // A lone carriage return ends no line: everything is the info line.
  Ref<BMFont> lone = BMFont::fromText("info face=a\rsize=3\rcommon lineHeight=9");
  ASSERT_TRUE(lone->info);
  // Inside a line the carriage return counts as white space, so it ends the face and size is read
  // as an attribute of its own.
  EXPECT_EQ(lone->info->face, "a");
  EXPECT_EQ(lone->info->size, 3);
  EXPECT_FALSE(lone->common);

  // A tag counts only at the very start of a line, in lower case and followed by a space. These
  // lines break that in turn: leading spaces, the longer word chars, a capital letter, a leading
  // tab, and a tab after the tag.
  Ref<BMFont> skipped =
      BMFont::fromText("  char id=1\nchars count=95\nChar id=1\n\tchar id=2\ninfo\tface=x\n");
  EXPECT_TRUE(skipped->chars->empty());
  EXPECT_FALSE(skipped->info);

  // Neither byte is valid UTF-8, and each is replaced on its own, giving two replacement
  // characters. The attributes after them are still read.
  Ref<BMFont> malformed = BMFont::fromText("info face=\xFF\xFE size=3");
  EXPECT_EQ(malformed->info->face, "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(malformed->info->size, 3);

  // A later info line takes the place of an earlier one, whereas page and char lines add to their
  // lists.
  Ref<BMFont> twice = BMFont::fromText("info size=1\ninfo size=2");
  EXPECT_EQ(twice->info->size, 2);
}

TEST_F(BMFontTest, UnknownKeysWarnOnlyForPagesAndGlyphs) {
  Ref<BMFont> font = BMFont::fromText(
      "char id=65 letter=\"A\" foo=1\npage id=0 file=x.png bar=2\nkerning first=1 second=2 amount=3 baz=4\n"
      "info qux=5\ncommon quux=6\n");
  EXPECT_EQ(font->chars->at(0)->letter, "A");
  // The warnings come in the order of the lines and quote the key with its value. Pages and glyphs
  // share one wording. The unknown keys of the kerning, info and common lines pass in silence.
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"Unexpected font char attribute: foo=1",
                                                      "Unexpected font char attribute: bar=2"}));
}

TEST_F(BMFontTest, EmptyAndUnknownTextsGiveAnEmptyModel) {
  // An empty text, blank lines and unknown tags end the same way: the lists of pages and chars
  // exist but are empty, while info, common and kernings stay unset. Code that uses the model must
  // tell these two states apart.
  for (const char* text : {"", "\n\n", "hello world\nfoo bar=1"}) {
    SCOPED_TRACE(text);
    Ref<BMFont> font = BMFont::fromText(text);
    EXPECT_FALSE(font->info);
    EXPECT_FALSE(font->common);
    EXPECT_TRUE(font->pages && font->pages->empty());
    EXPECT_TRUE(font->chars && font->chars->empty());
    EXPECT_FALSE(font->kernings.has_value());
  }
}

}  // namespace
