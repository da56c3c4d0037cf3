/*
 * Follows a text sprite from its setters to its bitmap. Setters record a change and mark the
 * picture stale in `_regen`, and a later `regenGraphic()` paints everything pending at once. The
 * tests check layout, colour, graphic caching, use after `destroy()`, names seen by scripts and
 * the bounds on sizes. `pixels()` regenerates by itself, so the test that counts paints calls
 * `regenGraphic()` directly.
 */
#include "flixel/text/FlxText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/Golden.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxTextAlign.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/text/TextFixture.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace texttest {
namespace {

using flixel::FlxG;
using flixel::text::FlxTextAlign;
using Border = flixel::text::FlxTextBorderStyle;

// An empty text must still have the height of a line: hitbox and bitmap are both taller than the
// gutter alone, while `text` reads back as empty.
TEST_F(TextTest, AnEmptyTextLaysOutOneSpace) {
  auto t = makeText("");
  EXPECT_EQ(t->text, "");
  EXPECT_GT(t->get_height(), FlxText::VERTICAL_GUTTER);
  EXPECT_GT(pixels(*t).height(), FlxText::VERTICAL_GUTTER);
}

TEST_F(TextTest, EmptyingTheTextKeepsTheLastSize) {
  auto t = makeText("Some words");
  // Copied as numbers before the text is emptied, because the calls below repaint the bitmap.
  const int width = pixels(*t).width(), height = pixels(*t).height();
  t->set_text("");
  EXPECT_EQ(pixels(*t).width(), width);
  EXPECT_EQ(pixels(*t).height(), height);
  EXPECT_EQ(pixels(*t).getPixel32(width / 2, height / 2), 0u);  // cleared
}

TEST_F(TextTest, FieldWidthFollowsOrWraps) {
  const std::string longText = "one two three four five six seven eight nine ten eleven twelve";
  // A field width of 0 lets the field follow its text without wrapping. A positive one turns word
  // wrap on and fixes the bitmap's width.
  auto follow = makeText(longText, 0);
  EXPECT_FALSE(follow->get_wordWrap());
  EXPECT_GT(pixels(*follow).width(), 200);

  auto wrapped = makeText(longText, 200);
  EXPECT_TRUE(wrapped->get_wordWrap());
  EXPECT_EQ(pixels(*wrapped).width(), 200);
  EXPECT_GT(wrapped->textField->numLines(), 1);

  auto shortText = makeText("ab", 0);
  EXPECT_LT(pixels(*shortText).width(), pixels(*follow).width());
}

TEST_F(TextTest, FieldHeightClipsOrPads) {
  for (const char* text : {"x", "a\nb\nc\nd\ne\nf\ng"}) {
    auto t = makeText(text, 100);
    // Read before a field height is set, so it is the height the text takes by itself. Setting the
    // height back to 0 must restore it, rounded up to whole pixels. The single line is padded to
    // 50, the seven lines are cut to it.
    const double natural = t->textField->textHeight() + FlxText::VERTICAL_GUTTER;
    t->set_fieldHeight(50);
    EXPECT_EQ(pixels(*t).height(), 50) << text;
    EXPECT_DOUBLE_EQ(t->get_height(), 50);
    t->set_fieldHeight(0);
    EXPECT_EQ(pixels(*t).height(), int(std::ceil(natural))) << text;
  }
}

TEST_F(TextTest, AnOutlineGrowsTheGraphicButNotTheHitbox) {
  auto plain = makeText("Outline");
  auto bordered = makeText("Outline");
  bordered->setBorderStyle(Border::of(Border::OUTLINE), 0xFF000000, 2);
  // An outline of size 2 adds 2 pixels on each side, 4 in all.
  EXPECT_EQ(pixels(*bordered).width(), pixels(*plain).width() + 4);
  EXPECT_EQ(pixels(*bordered).height(), pixels(*plain).height() + 4);
  EXPECT_DOUBLE_EQ(bordered->get_width(), plain->get_width());
  EXPECT_DOUBLE_EQ(bordered->get_height(), plain->get_height());
  // The hitbox takes in the border only on this explicit call, so adding an outline does not
  // change how a text collides.
  bordered->updateHitbox();
  EXPECT_DOUBLE_EQ(bordered->get_width(), plain->get_width() + 4);
}

TEST_F(TextTest, AlignmentReadsBackAsOneOfFour) {
  const std::pair<const char*, const char*> cases[] = {
      {"center", "center"}, {"right", "right"}, {"justify", "justify"}, {"left", "left"}, {"middle", "left"},
      {"", "left"}};
  auto t = makeText("a");
  // Names outside the four known ones, the empty string and a missing value all read back as
  // "left".
  for (const auto& [given, expected] : cases) {
    t->set_alignment(std::string(given));
    EXPECT_EQ(t->get_alignment(), expected) << given;
  }
  t->set_alignment(std::nullopt);
  EXPECT_EQ(t->get_alignment(), "left");
}

TEST_F(TextTest, ColorTransformColoursTheFormatAndIgnoresAlpha) {
  auto t = makeText("tint");
  t->setColorTransform(0.5, 1, 0, 0.2);
  // Red is 0.5 * 255 = 127.5, rounded up to 0x80. Green 1 gives 0xFF and blue 0 gives 0x00. The
  // multipliers stay at 1 because the colour is already in the glyphs and would otherwise tint
  // them twice.
  EXPECT_EQ(t->_defaultFormat->color, 0x80FF00u);
  EXPECT_DOUBLE_EQ(t->colorTransform.alphaMultiplier, 1);
  EXPECT_DOUBLE_EQ(t->colorTransform.redMultiplier, 1);
}

TEST_F(TextTest, SameRgbWithAnotherAlphaChangesNothing) {
  auto t = makeText("tint");
  t->set_color(0xFF336699);
  t->regenGraphic();
  t->set_color(0x80336699);
  // Only the RGB part is compared, so the old alpha of 0xFF stays and no repaint is due.
  EXPECT_EQ(t->color, 0xFF336699u);
  EXPECT_FALSE(t->_regen);
}

TEST_F(TextTest, NullFontSelectsTheDefault) {
  auto t = makeText("f");
  t->set_font(std::string("Some Other Family"));
  EXPECT_EQ(t->get_font(), "Some Other Family");
  t->set_font(std::nullopt);
  EXPECT_EQ(t->get_font(), flixel::system::FlxAssets::FONT_DEFAULT);
  EXPECT_EQ(t->get_font(), "Nokia Cellphone FC Small");
}

TEST_F(TextTest, TenSettersThenOneDrawRasteriseOnce) {
  // `paints` counts only the `applyFormats()` calls made without the border colour, so the
  // shadow's own pass does not add to it.
  auto t = runtime::make<CountingText>(0, 0, 0, std::string("lazy"), 16);
  t->regenGraphic();
  t->paints = 0;
  t->set_text("lazier");
  t->set_size(20);
  t->set_bold(true);
  t->set_italic(true);
  t->set_color(0xFFFF0000);
  t->set_alignment(std::string("center"));
  t->set_fieldWidth(150);
  t->set_letterSpacing(1);
  t->setBorderStyle(Border::of(Border::SHADOW), 0xFF000000);
  t->set_underline(true);
  EXPECT_EQ(t->paints, 0);
  // Reading the size may already bring the picture up to date. Whichever call paints, the total
  // after `regenGraphic()` must be one.
  t->get_width();
  t->get_height();
  t->regenGraphic();
  EXPECT_EQ(t->paints, 1);
}

TEST_F(TextTest, ANewSizeGetsANewKeyAndTheOldGraphicLeaves) {
  auto t = makeText("short");
  pixels(*t);
  // The key is copied because the text gets another graphic below. `oldBitmap` is kept only to
  // compare addresses and must not be dereferenced once that graphic has left the cache.
  const auto oldKey = t->graphic->key;
  auto* oldBitmap = t->graphic->bitmap.get();
  t->set_text("short");  // unchanged: nothing to do
  EXPECT_FALSE(t->_regen);
  t->set_text("a good deal longer");
  pixels(*t);
  EXPECT_NE(t->graphic->key, oldKey);
  // If the old key stayed cached, every change of size would leave an unused bitmap behind.
  EXPECT_FALSE(FlxG::bitmap->checkCache(oldKey));
  EXPECT_TRUE(FlxG::bitmap->checkCache(t->graphic->key));
  // The same size again reuses the bitmap.
  auto* bitmap = t->graphic->bitmap.get();
  t->set_text("a good deal longer");
  // Setting the same text again does nothing, so the colour is what forces a repaint at an
  // unchanged size.
  t->set_color(0xFF00FF00);
  pixels(*t);
  EXPECT_EQ(t->graphic->bitmap.get(), bitmap);
  EXPECT_NE(bitmap, oldBitmap);
}

TEST_F(TextTest, DestroyedTextIgnoresSetters) {
  auto t = makeText("gone");
  // From here `textField` is null. Setters have to work without it, though plain values such as
  // `text` are still stored.
  t->destroy();
  t->set_text("still");
  t->set_fieldWidth(100);
  t->set_size(30);
  t->regenGraphic();
  EXPECT_EQ(t->text, "still");
  EXPECT_EQ(t->textField, nullptr);
}

TEST_F(TextTest, ScriptsSeeTheTextByName) {
  const runtime::ClassInfo* info = runtime::Registry::findClass("flixel.text.FlxText");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(runtime::Registry::findEnum("flixel.text.FlxTextBorderStyle"), nullptr);
  EXPECT_EQ(Border::shadowXY(1, 2)->toString(), "FlxTextBorderStyle.SHADOW_XY(1,2)");
  EXPECT_EQ(Border::of(Border::OUTLINE)->toString(), "FlxTextBorderStyle.OUTLINE");
  // A style with parameters is a new object on each call, so equal arguments do not make equal
  // values. Styles without parameters are shared, which lets a setter recognise an unchanged style
  // by comparing references.
  EXPECT_NE(Border::shadowXY(1, 2), Border::shadowXY(1, 2));
  EXPECT_EQ(Border::of(Border::SHADOW), Border::of(Border::SHADOW));
}

TEST_F(TextTest, WrappedBorderedCentredGolden) {
  auto t = makeText("The quick brown fox jumps over the lazy dog", 120, 16);
  t->setFormat(std::nullopt, 16, 0xFFFFFFFF, std::string(FlxTextAlign::CENTER), Border::of(Border::OUTLINE),
               0xFF202080);
  EXPECT_TRUE(testsupport::matchesGolden(pixels(*t).toImage(), "flixel-text/wrapped_bordered_centred", 8));
}

// Sizes and fields past what a text can draw are refused where they are set;
// a text whose picture would still be too large is left undrawn with one
// warning instead of failing at every draw.
TEST_F(TextTest, SizesAndFieldsPastTheBoundsAreRefusedAndDrawingGoesOn) {
  auto t = makeText("bounded", 0, 16);
  t->regenGraphic();
  const int width = t->graphic->width;
  // The lambdas capture nothing, so they convert to plain function pointers and fit into the
  // table.
  struct Case {
    const char* what;
    void (*set)(FlxText&);
  };
  const Case refused[] = {
      {"size 1e6", [](FlxText& x) { x.set_size(1000000); }},
      {"size past the bound", [](FlxText& x) { x.set_size(FlxText::kMaxSize + 1); }},
      {"field width 1e6", [](FlxText& x) { x.set_fieldWidth(1e6); }},
      {"field width NaN", [](FlxText& x) { x.set_fieldWidth(NAN); }},
      {"field height 1e9", [](FlxText& x) { x.set_fieldHeight(1e9); }},
  };
  // All cases run on the same text, so a setter that stored its value before throwing would show
  // here as another size or graphic width.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.set(*t), runtime::Error);
    EXPECT_EQ(t->get_size(), 16);
    t->regenGraphic();
    EXPECT_EQ(t->graphic->width, width);
  }
  // The constructor applies the same bound as the setter.
  EXPECT_THROW(makeText("made huge", 0, 1000000), runtime::Error);
  // The bound is inclusive: `kMaxSize` is accepted, one more is refused above.
  EXPECT_NO_THROW(t->set_size(FlxText::kMaxSize));
  EXPECT_NO_THROW(t->set_size(16));

  // Within every setter's bound, but thousands of lines at the largest size.
  graphicstest::LogCapture warnings(flixel::system::debug::log::LogStyle::WARNING());
  std::string tall;
  // Forty short lines. The size alone is allowed; it is the sum of the line heights that makes the
  // picture too large.
  for (int i = 0; i < 40; ++i) tall += "W\n";
  auto huge = makeText(tall, 0, FlxText::kMaxSize);
  // Three draws at 0, 45 and 90 degrees may produce only one warning, so the refusal has to be
  // remembered from frame to frame.
  for (int frame = 0; frame < 3; ++frame) {
    huge->set_angle(45.0 * frame);
    EXPECT_NO_THROW(huge->draw());
  }
  // Counts by a piece of the message, so that other warnings do not disturb the result.
  EXPECT_EQ(std::count_if(warnings.lines.begin(), warnings.lines.end(),
                          [](const std::string& l) { return l.find("is not drawn") != std::string::npos; }),
            1);
  // Made small again, it draws.
  huge->set_text("W");
  huge->set_size(16);
  huge->regenGraphic();
  ASSERT_TRUE(huge->graphic);
  EXPECT_LT(huge->graphic->height, 100);
}

}  // namespace
}  // namespace texttest

// The parent is given by name, so the string must match the one FlxText itself is registered
// under, which the script test above looks up.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<texttest::CountingText>("texttest.CountingText", "flixel.text.FlxText");
}
