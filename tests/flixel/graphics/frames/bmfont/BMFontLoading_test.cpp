// Guessing the form of font data, reading it, filling a bitmap font from
// the model, and our small font in all three forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/graphics/frames/bmfont/BMFontTestSupport.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAngelCodeAsset.h"
#include "flixel/system/XmlDocument.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using namespace flixel::graphics::frames::bmfont;
using bmfonttest::BMFontTest;
using bmfonttest::bytesOf;
using bmfonttest::errorOf;
using bmfonttest::fixture;
using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxBitmapFont;
using flixel::system::XmlDocument;
using runtime::Dynamic;
using runtime::Ref;

// The smallest description used here that the XML reader accepts: info and common with a few
// attributes, and empty lists of pages and chars. The tests hand it over as text, as bytes and as
// a parsed document.
const char* const kXmlFont =
    R"(<font><info face="X" size="3"/><common lineHeight="4" scaleW="1" scaleH="1"/><pages/><chars/></font>)";

class LoadingTest : public BMFontTest {
 protected:
  // Puts a transparent bitmap in the graphics cache under the key. A font belongs to its graphic's
  // frame, so a test that needs a fresh font passes a key of its own.
  Ref<FlxGraphic> sheet(const std::string& key, int w = 64, int h = 64) {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(w, h, true, 0)), false,
                             key);
  }
  // Builds a model directly, with no reader involved, so the tests below depend on initBitmapFont
  // alone. The info record is always bold and of size 30, the page list is empty, and the kernings
  // stay unset unless given.
  static Ref<BMFont> model(std::vector<Ref<BMFontChar>> chars, int lineHeight = 32,
                           std::optional<BMFontKerning::List> kernings = {}) {
    auto info = runtime::make<BMFontInfo>("Face", 30, true, false, std::nullopt, false, 100, false, 1);
    auto common = runtime::make<BMFontCommon>(lineHeight, 0, 64, 64, 1, false, 0, 0, 0, 0);
    return runtime::make<BMFont>(info, common, BMFontPage::List{}, std::move(chars), std::move(kernings));
  }
  // Every glyph takes its image from the sheet's top left corner and is 4 wide. Height and y
  // offset come first because their sum, the glyph's bottom, can raise the font's line height.
  static Ref<BMFontChar> glyph(int id, int height, int yoffset, int xoffset = 0, int page = 0,
                               int xadvance = 5) {
    return runtime::make<BMFontChar>(id, 0, 0, 4, height, xoffset, yoffset, xadvance, page, 0);
  }
};

TEST_F(LoadingTest, FormGuess) {
  // The files must exist before the table below is used, since its asset keys are resolved by
  // reading them.
  writeFile("assets/fonts/mini.fnt", fixture("mini.fnt"));
  writeFile("assets/fonts/mini_bin.fnt", fixture("mini_bin.fnt"));
  Ref<XmlDocument> doc = XmlDocument::parse(kXmlFont);
  struct Case {
    const char* name;
    Dynamic data;
    BMFontFileType::Kind kind;
  };
  // Bytes count as binary when they start with the three header letters, so the two bytes BM fall
  // through to text. A string may be an asset key or the description itself. A key that is refused
  // raises nothing here: the string is then taken as a description.
  const Case cases[] = {
      {"parsed document", Dynamic(doc), BMFontFileType::XML},
      {"binary bytes", Dynamic(bytesOf(fixture("mini_bin.fnt"))), BMFontFileType::BINARY},
      {"text bytes", Dynamic(bytesOf(fixture("mini.fnt"))), BMFontFileType::TEXT},
      {"xml bytes", Dynamic(bytesOf(kXmlFont)), BMFontFileType::XML},
      {"two bytes BM", Dynamic(bytesOf("BM")), BMFontFileType::TEXT},
      {"text asset key", Dynamic("assets/fonts/mini.fnt"), BMFontFileType::TEXT},
      {"binary asset key", Dynamic("assets/fonts/mini_bin.fnt"), BMFontFileType::BINARY},
      {"description text", Dynamic("info face=x size=1"), BMFontFileType::TEXT},
      {"description xml", Dynamic(kXmlFont), BMFontFileType::XML},
      {"refused key is text", Dynamic("/etc/passwd"), BMFontFileType::TEXT},
      {"asset of font data", Dynamic(runtime::make<flixel::system::FlxAngelCodeAsset>(Dynamic(kXmlFont))),
       BMFontFileType::XML},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BMFont::guessType(c.data).kind, c.kind);
  }
  // The guess carries the data along with the kind, so parse need not load it again: the root
  // element for XML, the string itself for text.
  EXPECT_EQ(BMFont::guessType(Dynamic(doc)).xml->tag(), "font");
  EXPECT_EQ(BMFont::guessType(Dynamic("/etc/passwd")).text, "/etc/passwd");
  EXPECT_EQ(BMFont::parse(Dynamic("assets/fonts/mini.fnt"))->info->face, "Zindle Mini");
  EXPECT_EQ(BMFont::parse(Dynamic("info face=x size=1"))->info->face, "x");
  EXPECT_EQ(BMFont::parse(Dynamic(doc))->info->face, "X");
  // Read as text, BM is a line with no known tag, so the model comes out empty instead of raising
  // an error.
  Ref<BMFont> empty = BMFont::parse(Dynamic(bytesOf("BM")));
  EXPECT_FALSE(empty->info);
  EXPECT_TRUE(empty->chars->empty());

  // The enumeration carries the data by index.
  Ref<runtime::EnumValue> value = BMFont::guessType(Dynamic("info")).toValue();
  EXPECT_EQ(value->enumInfo(),
            runtime::Type::resolveEnum("flixel.graphics.frames.bmfont._BMFont.BMFontFileType"));
  // TEXT is the first value of the enumeration, and its first parameter is the description.
  EXPECT_EQ(value->index(), 0);
  EXPECT_EQ(value->params().at(0).toString(), "info");
}

TEST_F(LoadingTest, FormGuessFailures) {
  Ref<XmlDocument> doc = XmlDocument::parse(kXmlFont);
  // The XML reader takes the first child element of what it is given as the font. A document works
  // because its child is the font element. Given the font element itself, the reader goes one
  // level too deep and looks for an info element inside info.
  EXPECT_EQ(errorOf([&] { BMFont::parse(Dynamic(doc->node()->firstElement())); }),
            "info is missing element info");
  // Data of no usable type is named in the error by its text form, and null is reported the same
  // way.
  EXPECT_EQ(errorOf([] { BMFont::parse(Dynamic(5)); }), "Invalid FlxAngelCodeAsset: 5");
  EXPECT_EQ(errorOf([] { BMFont::parse(Dynamic()); }), "Invalid FlxAngelCodeAsset: null");
  Ref<XmlDocument> text = XmlDocument::parse("<a>t</a>");
  // The first child of the element is the text t, a node that is neither an element nor a
  // document.
  EXPECT_EQ(errorOf([&] { BMFont::guessType(Dynamic(text->node()->firstElement()->children()[0])); }),
            "Bad node type, expected Element or Document but found PCData");
  // An element without child elements leaves nothing for the XML reader.
  EXPECT_EQ(errorOf([] { BMFont::parse(Dynamic(XmlDocument::parse("<font/>")->node()->firstElement())); }),
            "Invalid font data: the XML holds no element");
  // XML that cannot be parsed gives null and raises nothing.
  EXPECT_EQ(BMFont::safeParseXML("<a><b></a>"), nullptr);
  // The explicit length keeps the zero byte and the bracket. Without it the string would end at
  // the zero and be empty.
  EXPECT_EQ(BMFont::safeParseXML(std::string("\0<", 2)), nullptr);
  // The check needs the three letters and no version byte, so it accepts data that the binary
  // reader then refuses as ending early.
  EXPECT_FALSE(BMFont::isValidBytes(*bytesOf("BM")));
  EXPECT_TRUE(BMFont::isValidBytes(*bytesOf("BMF")));
}

TEST_F(LoadingTest, InitBitmapFontMetrics) {
  auto font = runtime::make<FlxBitmapFont>(sheet("metrics")->get_imageFrame()->get_frame());
  // The letter A ends at 5 + 30 = 35, below the model's line height of 32, so the font takes 35.
  // The space gives its advance, 9, as the space width. The x offsets -3 and -1 make a least
  // offset of 3, kept as a positive number.
  model({glyph(65, 30, 5, -3), glyph(32, 40, 0, 0, 0, 9), glyph(66, 10, 0, -1, 1)}, 32,
        BMFontKerning::List{runtime::make<BMFontKerning>(65, 86, -1)})
      ->initBitmapFont(font);
  EXPECT_EQ(font->lineHeight, 35);  // the space's 40 does not count
  EXPECT_EQ(font->spaceWidth, 9);
  EXPECT_EQ(font->minOffsetX, 3);
  EXPECT_EQ(font->size, 30);
  EXPECT_EQ(font->fontName, "Face");
  EXPECT_TRUE(font->bold);
  EXPECT_EQ(font->getKerning(65, 86), -1);
  // A kerning pair has an order: 65 before 86 is moved, 86 before 65 is not.
  EXPECT_EQ(font->getKerning(86, 65), 0);
  // The glyph on page 1 comes from the one graphic all the same.
  ASSERT_NE(font->getCharFrame(66), nullptr);
  EXPECT_EQ(font->getCharFrame(66)->parent, font->parent);
  // The frames have the raised line height as their source height, not the 32 that the model
  // names.
  for (const auto& f : font->frames) EXPECT_EQ(f->sourceSize->y, 35);
}

// A description may hold any 32-bit value: an offset or a bottom past the
// font's range stands at the range's edge instead of wrapping round.
TEST_F(LoadingTest, InitBitmapFontExtremeValuesStayInRange) {
  constexpr int kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    int height, yoffset, xoffset;
    int lineHeight, minOffsetX;
  };
  // Each sum or negation here leaves the 32-bit range or comes close to it. The least x offset has
  // no positive counterpart, so it becomes the greatest integer. A height of the least integer
  // with a y offset of -1 would wrap round to the greatest one and make a huge line. Held at the
  // edge it stays negative, and the 32 remains. In the last case the bottom is -1, which fits.
  const Case cases[] = {
      {"least x offset", 1, 0, kMin, 32, kMax},
      {"greatest x offset", 1, 0, kMax, 32, 0},
      {"bottom past the greatest", kMax, kMax, 0, kMax, 0},
      {"bottom past the least", kMin, -1, 0, 32, 0},
      {"greatest height, least offset", kMax, kMin, -2, 32, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name doubles as the sheet's key, so no case meets a font built by the one before.
    auto font = runtime::make<FlxBitmapFont>(sheet(c.name)->get_imageFrame()->get_frame());
    model({glyph(65, c.height, c.yoffset, c.xoffset)}, 32)->initBitmapFont(font);
    EXPECT_EQ(font->lineHeight, c.lineHeight);
    EXPECT_EQ(font->minOffsetX, c.minOffsetX);
  }
}

TEST_F(LoadingTest, InitBitmapFontFailures) {
  auto font = runtime::make<FlxBitmapFont>(sheet("bad")->get_imageFrame()->get_frame());
  EXPECT_EQ(
      errorOf([&] {
        // The glyph with id -1 stands last, so the three before it are already in the font when
        // the error is raised.
        model({glyph(65, 1, 0), glyph(66, 1, 0), glyph(67, 1, 0), glyph(-1, 1, 0)})->initBitmapFont(font);
      }),
      "Invalid font data!");
  EXPECT_EQ(font->charMap.size(), 3u);  // the caller's font keeps what was added

  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // A text without an info or a common line leaves that record unset, and filling a font needs
  // both. The first text does have a glyph and a common line, so the missing info is all that can
  // be reported.
  const Case cases[] = {{"no info", "common lineHeight=1\nchar id=65", "Invalid font data: no info"},
                        {"no common", "info face=a", "Invalid font data: no common"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = runtime::make<FlxBitmapFont>(sheet(c.name)->get_imageFrame()->get_frame());
    EXPECT_EQ(errorOf([&] { BMFont::fromText(c.text)->initBitmapFont(other); }), c.error);
  }
  // Built from two records alone, this model has no list of chars at all, which differs from the
  // empty list that model({}) gives.
  auto lacking = runtime::make<BMFont>(model({})->info, model({})->common);
  EXPECT_EQ(errorOf([&] { lacking->initBitmapFont(font); }), "Invalid font data: no chars");
}

TEST_F(LoadingTest, FailedAngelCodeBuildLeavesNoFontBehind) {
  Ref<FlxGraphic> g = sheet("failing");
  const char* const broken[] = {"info face=a size=1\ncommon lineHeight=2\nchar x=1 width=2 height=2", "5"};
  // The char line has no id, so the glyph keeps the default -1 and is refused while the font is
  // being filled. The 5 further down fails earlier, before there is a model.
  EXPECT_EQ(errorOf([&] { FlxBitmapFont::fromAngelCode(Dynamic(g), Dynamic(broken[0])); }),
            "Invalid font data!");
  EXPECT_EQ(errorOf([&] { FlxBitmapFont::fromAngelCode(Dynamic(g), Dynamic(5)); }),
            "Invalid FlxAngelCodeAsset: 5");
  // A half-filled font must not stay with the graphic, or findFont would hand it out for the same
  // frame later on. Both the lookup and the graphic's list of font collections are checked.
  EXPECT_EQ(FlxBitmapFont::findFont(g->get_imageFrame()->get_frame().get()), nullptr);
  EXPECT_TRUE(g->getFramesCollections(flixel::graphics::frames::FlxFrameCollectionType::of(
                                          flixel::graphics::frames::FlxFrameCollectionType::FONT))
                  .empty());
}

TEST_F(LoadingTest, OurFontInThreeFormsGivesOneModelAndOneSetOfGlyphs) {
  writeFile("assets/fonts/mini.png", fixture("mini.png"));
  // The first form is the description's text itself and not an asset key. The second is a parsed
  // document, the third the bytes of the binary file.
  const Dynamic forms[] = {Dynamic(fixture("mini.fnt")), Dynamic(XmlDocument::parse(fixture("mini.xml"))),
                           Dynamic(bytesOf(fixture("mini_bin.fnt")))};
  std::vector<Ref<BMFont>> models;
  for (const Dynamic& form : forms) models.push_back(BMFont::parse(form));
  for (const Ref<BMFont>& m : models) {
    const BMFontInfo& i = *m->info;
    EXPECT_EQ(i.face, "Zindle Mini");
    // Info and common are compared with written-out values in each form, so a mistake shared by
    // all three readers would still show.
    EXPECT_EQ(
        (std::tuple(i.size, i.bold, i.italic, i.charset, i.unicode, i.stretchH, i.smooth, i.aa, i.outline)),
        (std::tuple(8, true, false, std::optional<std::string>(""), true, 100, true, 1, 0)));
    EXPECT_EQ((std::array<int, 6>{i.padding->up, i.padding->right, i.padding->down, i.padding->left,
                                  i.spacing->x, i.spacing->y}),
              (std::array<int, 6>{1, 2, 3, 4, 1, 1}));
    const BMFontCommon& c = *m->common;
    EXPECT_EQ((std::array<int, 9>{c.lineHeight, c.base, c.scaleW, c.scaleH, c.pages, c.alphaChnl, c.redChnl,
                                  c.greenChnl, c.blueChnl}),
              (std::array<int, 9>{10, 8, 32, 16, 1, 0, 4, 4, 4}));
    ASSERT_EQ(m->pages->size(), 1u);
    EXPECT_EQ(m->pages->at(0)->file, "mini.png");
    ASSERT_EQ(m->chars->size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      // The glyphs are compared with those of the text form, which is the first model and so is
      // compared with itself in the first round.
      const BMFontChar &a = *m->chars->at(k), &b = *models[0]->chars->at(k);
      EXPECT_EQ((std::array<int, 10>{a.id, a.x, a.y, a.width, a.height, a.xoffset, a.yoffset, a.xadvance,
                                     a.page, a.chnl}),
                (std::array<int, 10>{b.id, b.x, b.y, b.width, b.height, b.xoffset, b.yoffset, b.xadvance,
                                     b.page, b.chnl}));
    }
    ASSERT_TRUE(m->kernings.has_value());
    EXPECT_EQ(m->kernings->at(0)->amount, -1);
  }
  std::vector<std::string> glyphs;
  int form = 0;
  for (const Dynamic& data : forms) {
    // A graphic of its own per form, so that each builds a font.
    Ref<FlxGraphic> page =
        FlxG::bitmap->add(Dynamic("assets/fonts/mini.png"), true, "mini" + std::to_string(form++));
    Ref<FlxBitmapFont> font = FlxBitmapFont::fromAngelCode(Dynamic(page), data);
    // Everything that can be seen of the font goes into one string: each frame's name, area,
    // offset and source size in their order, then the line metrics and one kerning. Comparing two
    // strings then compares two whole fonts.
    std::string text;
    for (const auto& f : font->frames)
      text += *f->name + f->frame->toString() + " " + std::to_string(f->offset->x) + "," +
              std::to_string(f->offset->y) + " " + std::to_string(f->sourceSize->x) + "x" +
              std::to_string(f->sourceSize->y) + ";";
    text += std::to_string(font->lineHeight) + " " + std::to_string(font->spaceWidth) + " " +
            std::to_string(font->minOffsetX) + " " + std::to_string(font->getKerning(65, 66));
    glyphs.push_back(text);
  }
  EXPECT_EQ(glyphs[0], glyphs[1]);
  EXPECT_EQ(glyphs[0], glyphs[2]);
  // Equality alone would also hold for three fonts that are wrong in the same way, so one glyph is
  // checked by its name and area. The full text is printed if it is not found.
  EXPECT_NE(glyphs[0].find("A(x: 1 | y: 1 | w: 6 | h: 8)"), std::string::npos) << glyphs[0];
}

}  // namespace

namespace {

using runtime::Dynamic;

// Finds the class by its full name and calls the method through reflection, with no link to the
// C++ declaration, as a script would. The cast is needed because the lookup gives a pointer to
// const and Dynamic holds a plain one. The check is an EXPECT because gtest allows a fatal ASSERT
// only in functions that return nothing.
Dynamic callStatic(const char* cls, const char* name, std::vector<Dynamic> args) {
  const runtime::ClassInfo* info = runtime::Type::resolveClass(cls);
  EXPECT_NE(info, nullptr) << cls;
  return runtime::Reflect::call(Dynamic(const_cast<runtime::ClassInfo*>(info)), runtime::Symbol(name), args);
}

TEST_F(LoadingTest, ScriptsReachTheModelAndTheLoadersByName) {
  const runtime::ClassInfo* padding =
      runtime::Type::resolveClass("flixel.graphics.frames.bmfont.BMFontPadding");
  // One argument is enough: up takes the 3, and left, which was not passed, is 0.
  Dynamic p = runtime::Type::createInstance(padding, std::vector<Dynamic>{Dynamic(3)});
  EXPECT_EQ(runtime::Reflect::field(p, runtime::Symbol("up")).asInt(), 3);
  EXPECT_EQ(runtime::Reflect::field(p, runtime::Symbol("left")).asInt(), 0);

  Dynamic font =
      callStatic("flixel.graphics.frames.bmfont.BMFont", "parse", {Dynamic("info face=x size=4\nchar id=9")});
  EXPECT_EQ(
      runtime::Reflect::field(runtime::Reflect::field(font, runtime::Symbol("info")), runtime::Symbol("size"))
          .asInt(),
      4);
  // An unset list reaches scripts as null, not as an empty array.
  EXPECT_TRUE(runtime::Reflect::field(font, runtime::Symbol("kernings")).isNull());
  // These four bytes are a whole header, so the kind is binary. Scripts see it as the name of the
  // enumeration value.
  Dynamic type = callStatic("flixel.graphics.frames.bmfont.BMFont", "guessType", {Dynamic(bytesOf("BMF\3"))});
  EXPECT_EQ(runtime::Type::enumConstructor(type), "BINARY");

  auto asset = runtime::make<flixel::system::FlxAngelCodeAsset>(Dynamic("info face=y size=2"));
  // The asset's own parse method, called by name, gives the same type of model as BMFont::parse.
  EXPECT_EQ(runtime::Reflect::call(Dynamic(asset), runtime::Symbol("parse"), {}).as<BMFont>()->info->face,
            "y");
  Ref<FlxGraphic> g = sheet("by name");
  // Two letters in cells of 4 by 4 pixels: each glyph advances by the cell's width, 4, and the map
  // gets one entry per letter.
  Dynamic bitmapFont =
      callStatic("flixel.graphics.frames.FlxBitmapFont", "fromMonospace",
                 {Dynamic(g), Dynamic("ab"), runtime::toDynamic(flixel::math::FlxPoint::get(4, 4))});
  // Glyphs are looked up by character code, so the letter is passed as an integer.
  const Dynamic code[] = {Dynamic(int('b'))};
  EXPECT_EQ(runtime::Reflect::call(bitmapFont, runtime::Symbol("getCharAdvance"), code).asInt(), 4);
  EXPECT_EQ(runtime::Reflect::field(bitmapFont, runtime::Symbol("charMap")).as<runtime::IntMap>()->size(),
            2u);
}

}  // namespace
