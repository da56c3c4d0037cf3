#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/display/GoldenImage.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "runtime/Error.h"

namespace platform::text {
namespace {

const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextFieldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool done = false;
    if (!done) family = Font::registerFont(kSans), done = true;
  }
  runtime::Ref<TextField> field(const std::string& text, double width, double size = 12) {
    auto f = runtime::make<TextField>();
    f->embedFonts = true;
    f->defaultTextFormat.font = family;
    f->defaultTextFormat.size = size;
    f->defaultTextFormat.color = 0x000000;
    f->wordWrap = true;
    f->set_width(width);
    f->set_height(60);
    f->set_text(text);
    return f;
  }
  static inline std::string family;
};

// "é" is one unit; the clef is two (a surrogate pair).
const char* kParagraph = "The quick café \xF0\x9D\x84\x9E brown fox jumps over the lazy dog";

// A picture kept of the field is stale exactly when the count moved: every
// change of the text or its formats moves it, writing the same again does not.
TEST_F(TextFieldTest, ContentVersionCountsChangesOfTextAndFormats) {
  TextFormat red;
  red.color = 0xFF0000;
  struct Case {
    const char* what;
    std::function<void(TextField&)> change;
    bool counts;
  } cases[] = {
      {"the same text", [](TextField& f) { f.set_text("FPS: 60"); }, false},
      {"the same colour", [](TextField& f) { f.set_textColor(0x000000); }, false},
      {"other text", [](TextField& f) { f.set_text("FPS: 59"); }, true},
      {"another colour", [](TextField& f) { f.set_textColor(0xFFFFFF); }, true},
      {"a range's format", [red](TextField& f) { f.setTextFormat(red, 0, 2); }, true},
      {"the same text over a range's format", [](TextField& f) { f.set_text("FPS: 59"); }, true},
      {"appended text", [](TextField& f) { f.appendText("!"); }, true},
      {"replaced text", [](TextField& f) { f.replaceText(0, 1, "f"); }, true},
  };
  auto f = field("FPS: 60", 200);
  for (const Case& c : cases) {
    const uint64_t before = f->contentVersion();
    c.change(*f);
    EXPECT_EQ(f->contentVersion() != before, c.counts) << c.what;
  }
}

TEST_F(TextFieldTest, RegistersFontsByFamilyName) {
  EXPECT_EQ(family, "DejaVu Sans");
  EXPECT_NE(Font::find("DejaVu Sans", false, false, false), nullptr);
  EXPECT_EQ(Font::find("No Such Family", false, false, true), nullptr);
}

TEST_F(TextFieldTest, WrapsAParagraphAndKeepsUtf16Indices) {
  auto f = field(kParagraph, 110);
  EXPECT_EQ(f->length(), 51);
  EXPECT_EQ(f->numLines(), 3);
  int total = 0;
  for (int i = 0; i < f->numLines(); ++i) {
    EXPECT_EQ(f->getLineOffset(i), total);
    total += f->getLineLength(i);
    EXPECT_LE(f->getLineMetrics(i).width, 110 - 4);
  }
  EXPECT_EQ(total, f->length());
  EXPECT_EQ(f->getLineText(0), "The quick café \xF0\x9D\x84\x9E ");
  EXPECT_EQ(f->getLineText(2), "over the lazy dog");
  // The clef's two units: the first has the glyph, the second none.
  int clef = 15;
  EXPECT_GT(f->getCharBoundaries(clef).width, 0);
  EXPECT_EQ(f->getCharBoundaries(clef + 1).width, 0);
  EXPECT_EQ(f->getLineIndexOfChar(clef), f->getLineIndexOfChar(clef + 1));
  // Boundaries advance left to right along a line.
  geom::Rectangle c = f->getCharBoundaries(11), e = f->getCharBoundaries(13);
  EXPECT_LT(c.x, e.x);
  EXPECT_DOUBLE_EQ(c.y, e.y);
  EXPECT_DOUBLE_EQ(f->getCharBoundaries(0).x, TextField::GUTTER);
}

TEST_F(TextFieldTest, RendersTheWrappedParagraph) {
  auto f = field(kParagraph, 110);
  auto target = runtime::make<display::BitmapData>(110, 60, false, 0xFFFFFFFFu);
  target->draw(*f);
  EXPECT_TRUE(testing::matchesGolden(*target, "text_wrapped_paragraph", 8, 4));
}

TEST_F(TextFieldTest, AutoSizeFollowsTheText) {
  auto f = field("Hi", 0);
  f->wordWrap = false;
  f->set_autoSize(TextFieldAutoSize::LEFT);
  double narrow = f->get_width();
  f->set_text("Hello there");
  EXPECT_GT(f->get_width(), narrow);
  EXPECT_DOUBLE_EQ(f->get_width(), std::ceil(f->textWidth() + 4));
  EXPECT_DOUBLE_EQ(f->get_height(), std::ceil(f->textHeight() + 4));
}

TEST_F(TextFieldTest, FormatRangesFollowTheRangeRules) {
  struct Case {
    int begin, end;
    std::vector<int> bold;  // units expected bold afterwards
  };
  const Case cases[] = {
      {-1, -1, {0, 1, 2, 3, 4}},
      {1, 3, {1, 2}},
      {2, -1, {2}},  // one unit
      {-1, 2, {0, 1}},
      {3, 1, {}},    // backwards: ignored
      {2, 9, {}},    // past the end: ignored
      {-3, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.begin << ".." << c.end);
    auto f = field("abcde", 100);
    TextFormat bold;
    bold.bold = true;
    f->setTextFormat(bold, c.begin, c.end);
    for (int i = 0; i < 5; ++i) {
      bool expected = std::find(c.bold.begin(), c.bold.end(), i) != c.bold.end();
      EXPECT_EQ(f->getTextFormat(i, i + 1).bold.value_or(false), expected) << "unit " << i;
      EXPECT_EQ(f->getTextFormat(i, i + 1).size, 12.0);  // unset members left alone
    }
  }
}

TEST_F(TextFieldTest, ScrollingReportsVisibleLines) {
  auto f = field("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight", 100);
  f->set_height(40);
  EXPECT_EQ(f->numLines(), 8);
  int visible = f->bottomScrollV();
  EXPECT_GE(visible, 1);
  EXPECT_LT(visible, 8);
  EXPECT_EQ(f->maxScrollV(), 8 - visible + 1);
  f->set_scrollV(100);
  EXPECT_EQ(f->get_scrollV(), f->maxScrollV());
  EXPECT_EQ(f->bottomScrollV(), 8);
  EXPECT_EQ(f->getLineOffset(2), 8);
  EXPECT_EQ(f->getLineLength(2), 6);  // "three\n"
  EXPECT_EQ(f->getLineOffset(8), -1);
}

// Moving the caret scrolls the field as little as it takes to show it.
TEST_F(TextFieldTest, SettingTheSelectionRevealsTheCaret) {
  auto wide = field(std::string(60, 'w'), 100);
  wide->wordWrap = false;
  wide->setSelection(60, 60);
  EXPECT_EQ(wide->get_scrollH(), wide->maxScrollH()) << "the end of a long line";
  const auto last = wide->getCharBoundaries(59);
  EXPECT_LE(last.x + last.width - wide->get_scrollH(), wide->get_width() - TextField::GUTTER);
  wide->setSelection(0, 30);  // left of the view: scrolls left just enough
  const auto b30 = wide->getCharBoundaries(30);
  EXPECT_NEAR(b30.x - wide->get_scrollH(), TextField::GUTTER, 1.0);
  wide->setSelection(0, 0);
  EXPECT_EQ(wide->get_scrollH(), 0);

  auto tall = field("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n", 100);
  tall->multiline = true;
  tall->set_height(40);
  tall->setSelection(0, tall->length());  // after the last line break
  EXPECT_EQ(tall->get_scrollV(), tall->maxScrollV());
  tall->setSelection(9, 9);  // "three": above the view
  EXPECT_EQ(tall->get_scrollV(), 3);
  tall->setSelection(0, 1);  // back to the top line
  EXPECT_EQ(tall->get_scrollV(), 1);
  ASSERT_GE(tall->bottomScrollV(), 2);
  tall->setSelection(5, 5);  // "two", shown already: stays
  EXPECT_EQ(tall->get_scrollV(), 1);
}

TextFormat sized(double size) {
  TextFormat t;
  t.size = size;
  return t;
}

TextFormat coloured(uint32_t rgb) {
  TextFormat t;
  t.color = rgb;
  return t;
}

// Changes settle lazily; whatever is read next must already be clamped.
TEST_F(TextFieldTest, ScrollReadsBackClampedAfterAChange) {
  const std::string tall = "a long first line of text\ntwo\nthree\nfour\nfive\nsix\nseven\neight";
  struct Case {
    const char* name;
    std::function<void(TextField&)> change;
    std::optional<int> scrollV, scrollH;  // unset: as before the change
  };
  const Case cases[] = {
      {"shorter text", [](TextField& f) { f.set_text("one"); }, 1, 0},
      {"taller field", [](TextField& f) { f.set_height(2000); }, 1, {}},
      {"wider field", [](TextField& f) { f.set_width(2000); }, {}, 0},
      {"lines removed", [](TextField& f) { f.replaceText(0, 30, ""); }, 5, 0},
      {"lines added", [](TextField& f) { f.appendText("\nnine\nten"); }, {}, {}},
      {"smaller type", [](TextField& f) { f.setTextFormat(sized(2)); }, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = field(tall, 60);
    f->wordWrap = false;
    f->set_height(40);
    f->set_scrollV(100);
    f->set_scrollH(1000);
    const int v = f->get_scrollV(), h = f->get_scrollH();
    ASSERT_GT(v, 1);
    ASSERT_GT(h, 0);
    c.change(*f);
    const int readV = f->get_scrollV(), readH = f->get_scrollH();
    EXPECT_EQ(readV, c.scrollV.value_or(v));
    EXPECT_EQ(readH, c.scrollH.value_or(h));
    EXPECT_LE(readV, f->maxScrollV());
    EXPECT_LE(readH, f->maxScrollH());
  }
}

// Centred autosize moves `x`, a plain member: it must move with the change.
TEST_F(TextFieldTest, CentredAutoSizeMovesXAtOnce) {
  auto f = field("Hi", 200);
  f->wordWrap = false;
  f->set_autoSize(TextFieldAutoSize::CENTER);
  const double x = f->x;
  EXPECT_DOUBLE_EQ(x, (200 - f->get_width()) / 2);
  const double narrow = f->get_width();
  f->set_text("Hello there");
  const double moved = f->x;
  EXPECT_DOUBLE_EQ(moved, x - (f->get_width() - narrow) / 2);
}

// Without word wrap a new width keeps the lines but must align them again.
TEST_F(TextFieldTest, ANewWidthRealignsTheLines) {
  auto f = field("Hi", 200);
  f->wordWrap = false;
  TextFormat centre;
  centre.align = TextFormatAlign::CENTER;
  f->setTextFormat(centre);
  const double wide = f->getLineMetrics(0).x;
  const double glyphWide = f->getCharBoundaries(0).x;
  f->set_width(100);
  EXPECT_DOUBLE_EQ(f->getLineMetrics(0).x, wide - 50);
  EXPECT_DOUBLE_EQ(f->getCharBoundaries(0).x, glyphWide - 50);
}

// Colour alone keeps the layout, so painting must read the current colour;
// a colour transform tints every glyph.
TEST_F(TextFieldTest, PaintsTheCurrentColourThroughTheTransform) {
  struct Case {
    const char* name;
    std::function<void(TextField&)> change;
    geom::ColorTransform transform;
    uint32_t ink;  // the colour of fully covered pixels
  };
  geom::ColorTransform green;
  green.setColor(0x00FF00);
  const Case cases[] = {
      {"unchanged", [](TextField&) {}, {}, 0x000000},
      {"textColor", [](TextField& f) { f.set_textColor(0xFF0000); }, {}, 0xFF0000},
      {"format colour", [](TextField& f) { f.setTextFormat(coloured(0x0000FF)); }, {}, 0x0000FF},
      {"transform", [](TextField&) {}, green, 0x00FF00},
      {"halved", [](TextField& f) { f.set_textColor(0xC86432); }, {0.5, 0.5, 0.5, 1, 0, 0, 0, 0}, 0x643219},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = field("HH", 100, 30);
    // Painted once first, so the change meets a layout already made.
    auto before = runtime::make<display::BitmapData>(60, 50, true, 0u);
    before->draw(*f);
    c.change(*f);
    auto target = runtime::make<display::BitmapData>(60, 50, true, 0u);
    target->draw(*f, nullptr, &c.transform);
    int solid = 0, other = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 60; ++x) {
        uint32_t p = target->getPixel32(x, y);
        if (p >> 24 != 0xFF) continue;
        (p & 0xFFFFFF) == c.ink ? ++solid : ++other;
      }
    EXPECT_GT(solid, 20);
    EXPECT_EQ(other, 0);
  }
}

// Word wrap is a plain member; turning it on after scrolling still reads the
// scroll back within the new layout's limits.
// A field a script sized or placed with numbers that are no numbers paints
// without reaching past its target.
TEST_F(TextFieldTest, AFieldOfNoSizeOrPlaceStillPaints) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const struct {
    double width, height, tx;
  } cases[] = {{nan, 60, 0}, {inf, inf, 0}, {100, 60, nan}, {1e300, 60, -1e300}};
  for (const auto& c : cases) {
    auto f = field("Hello", 100);
    f->background = true;
    f->set_width(c.width);
    f->set_height(c.height);
    f->set_scrollH(5);
    f->setSelection(0, 5);
    auto target = runtime::make<display::BitmapData>(32, 16, true, 0u);
    geom::Matrix at;
    at.tx = c.tx;
    target->draw(*f, &at);
    // Turned, it paints upright first, as wide as the field.
    if (std::isnan(c.width)) {
      geom::Matrix turned(0, 1, -1, 0, 16, 0);
      target->draw(*f, &turned);
    }
  }
}

TEST_F(TextFieldTest, ScrollStaysInRangeAfterWordWrapIsTurnedOn) {
  auto f = field(std::string(60, 'w'), 100);
  f->wordWrap = false;
  f->set_scrollH(1000);
  ASSERT_GT(f->get_scrollH(), 0);
  f->wordWrap = true;
  EXPECT_EQ(f->maxScrollH(), 0);
  EXPECT_EQ(f->get_scrollH(), 0);
}

// Replacing text moves the selection's ends with the text around them;
// they never point past the end.
TEST_F(TextFieldTest, TheSelectionFollowsReplacedText) {
  struct Case {
    int selBegin, selEnd, begin, end;
    const char* add;
    int wantBegin, wantEnd;
  };
  const Case cases[] = {
      {10, 10, 0, 10, "ab", 2, 2},     // all replaced by less: to the new end
      {2, 4, 6, 8, "xyz", 2, 4},       // after the selection: unchanged
      {6, 8, 0, 2, "", 4, 6},          // before it: shifted back
      {3, 7, 2, 5, "Q", 3, 5},         // inside: the end inside goes after the new text
      {5, 5, 5, 5, "12", 7, 7},        // typed at the caret: the caret follows
  };
  for (const Case& c : cases) {
    auto f = field("0123456789", 200);
    f->setSelection(c.selBegin, c.selEnd);
    f->replaceText(c.begin, c.end, c.add);
    EXPECT_EQ(f->selectionBeginIndex(), c.wantBegin) << c.begin << ".." << c.end << " " << c.add;
    EXPECT_EQ(f->selectionEndIndex(), c.wantEnd) << c.begin << ".." << c.end << " " << c.add;
  }
  // A limit that falls inside a surrogate pair keeps neither half.
  auto f = field("", 200);
  f->maxChars = 2;
  f->replaceSelectedText("a\xF0\x9F\x8E\xB5");  // "a" and one character outside the BMP
  EXPECT_EQ(f->get_text(), "a");
  EXPECT_EQ(f->caretIndex(), 1);
}

TEST_F(TextFieldTest, PasswordAndMaxChars) {
  auto f = field("", 200);
  f->maxChars = 4;
  f->replaceSelectedText("secret");
  EXPECT_EQ(f->get_text(), "secr");
  f->replaceSelectedText("x");
  EXPECT_EQ(f->get_text(), "secr");
  auto plain = field("secr", 200);
  f->displayAsPassword = true;
  EXPECT_NEAR(f->textWidth(), field("****", 200)->textWidth(), 0.01);
  EXPECT_NE(f->textWidth(), plain->textWidth());
}

// A tab draws no missing-glyph box: it takes the room of a blank. A
// character the field's face lacks is drawn by a registered face that has
// it, at that face's advance.
TEST_F(TextFieldTest, TabsAreBlanksAndMissingCharactersComeFromAFaceThatHasThem) {
  auto picture = [](TextField& f) {
    auto target = runtime::make<display::BitmapData>(120, 30, false, 0xFFFFFFFFu);
    target->draw(f);
    return target->getPixels(target->rect());
  };
  auto tabbed = field("a\tb\r\n\t\t\nc", 120);
  auto blank = field("a b\r\n  \nc", 120);
  EXPECT_DOUBLE_EQ(tabbed->getCharBoundaries(1).width, blank->getCharBoundaries(1).width);
  EXPECT_DOUBLE_EQ(tabbed->getCharBoundaries(2).x, blank->getCharBoundaries(2).x);
  EXPECT_EQ(tabbed->numLines(), 3);
  EXPECT_EQ(picture(*tabbed), picture(*blank));

  // This face has no "\u2200"; the suite's own face has.
  const std::string narrow =
      Font::registerFont("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", true, "Test Narrow Cover");
  ASSERT_FALSE(Font::find(narrow, false, false, false)->covers(U'\u2200'));
  ASSERT_TRUE(Font::find(family, false, false, false)->covers(U'\u2200'));
  auto lacking = field("a\u2200b", 120);
  lacking->defaultTextFormat.font = narrow;
  lacking->set_text("a\u2200b");
  auto having = field("\u2200", 120);
  EXPECT_GT(lacking->getCharBoundaries(1).width, 0);
  EXPECT_DOUBLE_EQ(lacking->getCharBoundaries(1).width, having->getCharBoundaries(0).width);
}

TEST(Font, BadFontFilesGiveAClearError) {
  for (const char* name : {"truncated.ttf", "garbage.otf", "missing.ttf"}) {
    SCOPED_TRACE(name);
    std::string path = std::string(ZINDLE_FIXTURES) + "/platform/font/" + name;
    try {
      Font::registerFont(path);
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Font::registerFontBytes({}), runtime::Error);
}

}  // namespace
}  // namespace platform::text

namespace {

TEST(FontAlias, AFileRegisteredUnderAFamilyIsFoundByThatName) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  EXPECT_EQ(platform::text::Font::registerFont(path, true, "Test Alias Family"), "Test Alias Family");
  EXPECT_NE(platform::text::Font::find("Test Alias Family", false, false, false), nullptr);
  auto families = platform::text::Font::families(false);
  EXPECT_NE(std::find(families.begin(), families.end(), "Test Alias Family"), families.end());
}

}  // namespace
