/*
 * Checks the sprites an input text draws around its text: caret, background, border and selection
 * boxes. Setters only raise flags for what has to be rebuilt, and regenGraphic does the work and
 * clears them, so the tests change a field, regenerate it and then measure the sprites. Colours
 * and positions are the exception and reach existing sprites at once. Fields share a focus manager
 * that belongs to the fixture, not the global one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixel/text/FlxInputText.h"
#include "flixel/text/TextFixture.h"
#include "platform/text/TextField.h"

namespace texttest {
namespace {

using flixel::FlxSprite;
using flixel::text::FlxInputText;
using flixel::text::FlxInputTextManager;

// Fields whose child sprites (caret, background, selection boxes) are
// inspected after a regeneration.
class InputDrawingTest : public TextTest {
 protected:
  // Regenerates before returning, so the flags raised during construction are down and a test sees
  // only those it causes itself.
  Ref<FlxInputText> field(const std::string& text, double width = 150) {
    auto f = runtime::make<FlxInputText>(10, 20, width, text, 16, 0xFF000000u, 0xFFFFFFFFu, true, manager);
    f->regenGraphic();
    return f;
  }
  // Leaves out empty slots and hidden boxes, since a box may stay in the list after its selection
  // is gone. The pointers are borrowed from the field and hold only while it keeps its boxes.
  static std::vector<FlxSprite*> visibleBoxes(FlxInputText& f) {
    std::vector<FlxSprite*> out;
    for (const auto& box : f._selectionBoxes)
      if (box && box->visible) out.push_back(box.get());
    return out;
  }
  Ref<FlxInputTextManager> manager = runtime::make<FlxInputTextManager>();
};

TEST_F(InputDrawingTest, SettersRaiseOnlyTheRegenerationsTheyNeed) {
  struct Case {
    const char* name;
    std::function<void(FlxInputText&)> change;
    bool caret, background;
  };
  // The rows marked "same" pass the value the field already has, such as size 16 or width 150, and
  // must raise nothing. Font changes alter the line height and so touch the caret as well as the
  // background, while the field's own size and border touch the background alone. The caret colour
  // is a tint and needs neither.
  const Case cases[] = {
      {"caretWidth", [](FlxInputText& f) { f.set_caretWidth(3); }, true, false},
      {"caretWidth same", [](FlxInputText& f) { f.set_caretWidth(1); }, false, false},
      {"caretColor", [](FlxInputText& f) { f.set_caretColor(0xFFFF0000u); }, false, false},
      {"bold", [](FlxInputText& f) { f.set_bold(true); }, true, true},
      {"bold same", [](FlxInputText& f) { f.set_bold(false); }, false, false},
      {"italic", [](FlxInputText& f) { f.set_italic(true); }, true, true},
      {"size", [](FlxInputText& f) { f.set_size(24); }, true, true},
      {"size same", [](FlxInputText& f) { f.set_size(16); }, false, false},
      {"font", [](FlxInputText& f) { f.set_font(std::string("unknown font")); }, true, true},
      {"font same", [](FlxInputText& f) { f.set_font(f.get_font()); }, false, false},
      {"fieldWidth", [](FlxInputText& f) { f.set_fieldWidth(200); }, false, true},
      {"fieldWidth same", [](FlxInputText& f) { f.set_fieldWidth(150); }, false, false},
      {"fieldHeight", [](FlxInputText& f) { f.set_fieldHeight(60); }, false, true},
      {"fieldBorderThickness", [](FlxInputText& f) { f.set_fieldBorderThickness(3); }, false, true},
      {"fieldBorderColor", [](FlxInputText& f) { f.set_fieldBorderColor(0xFF00FF00u); }, false, true},
  };
  for (const Case& c : cases) {
    // A new field for each row, so that no flag or setting carries over.
    auto f = field("text");
    ASSERT_FALSE(f->_regenCaretSize) << c.name;
    ASSERT_FALSE(f->_regenBackground) << c.name;
    c.change(*f);
    EXPECT_EQ(f->_regenCaretSize, c.caret) << c.name;
    EXPECT_EQ(f->_regenBackground, c.background) << c.name;
    f->regenGraphic();
    EXPECT_FALSE(f->_regenCaretSize) << c.name;
    EXPECT_FALSE(f->_regenBackground) << c.name;
  }
}

TEST_F(InputDrawingTest, CaretAndBackgroundFollowTheirSetters) {
  auto f = field("text");
  // Taken at size 16, to compare with the caret after the text has grown to 32.
  const int lineHeight = f->_caret->frameHeight;
  f->set_caretWidth(-4);
  EXPECT_EQ(f->caretWidth, 1);  // never below one pixel
  f->set_caretWidth(3);
  f->set_size(32);
  f->regenGraphic();
  EXPECT_EQ(f->_caret->frameWidth, 3);
  EXPECT_GT(f->_caret->frameHeight, lineHeight);

  f->set_fieldWidth(200);
  f->set_fieldHeight(60);
  f->set_fieldBorderThickness(-2);
  EXPECT_EQ(f->fieldBorderThickness, 0);
  f->set_fieldBorderThickness(2);
  f->regenGraphic();
  EXPECT_EQ(f->_backgroundSprite->frameWidth, 200);
  EXPECT_EQ(f->_backgroundSprite->frameHeight, 60);
  // The border adds its 2 pixels on both sides: 200 + 4 = 204 and 60 + 4 = 64.
  EXPECT_EQ(f->_fieldBorderSprite->frameWidth, 204);
  EXPECT_EQ(f->_fieldBorderSprite->frameHeight, 64);
}

TEST_F(InputDrawingTest, TheCaretTakesItsColourAndFollowsTheText) {
  auto f = field("text");
  f->set_caretColor(0xFF00FF00u);
  // The mask drops the alpha byte, so only red, green and blue are compared.
  EXPECT_EQ(f->_caret->color & 0xFFFFFF, 0x00FF00u);
  f->set_color(0xFF0000FFu);
  // Setting the text colour replaces the caret colour chosen before it.
  EXPECT_EQ(f->caretColor, 0xFF0000FFu);
  EXPECT_EQ(f->_caret->color & 0xFFFFFF, 0x0000FFu);
}

TEST_F(InputDrawingTest, OneBoxCoversTheSelectedPartOfALine) {
  auto f = field("hello world");
  manager->setFocus(f.get());
  f->setSelection(6, 11);
  f->regenGraphic();
  auto boxes = visibleBoxes(*f);
  ASSERT_EQ(boxes.size(), 1u);
  // The end of a selection is exclusive: 6 to 11 covers the characters 6 to 10, so the right edge
  // comes from character 10.
  const auto first = f->textField->getCharBoundaries(6), last = f->textField->getCharBoundaries(10);
  EXPECT_DOUBLE_EQ(boxes[0]->x, f->x + first.x);
  EXPECT_DOUBLE_EQ(boxes[0]->y, f->y + first.y);
  EXPECT_EQ(boxes[0]->frameWidth, int(last.x + last.width - first.x));
  EXPECT_EQ(boxes[0]->frameHeight, int(first.height));

  // Equal ends select nothing, and the box from before must no longer show.
  f->setSelection(3, 3);
  f->regenGraphic();
  EXPECT_TRUE(visibleBoxes(*f).empty());
}

TEST_F(InputDrawingTest, AMultiLineSelectionGetsABoxPerLineWithinTheField) {
  auto f = field("one\ntwo\nthree\nfour\nfive\nsix");
  f->set_multiline(true);
  f->set_fieldHeight(60);
  f->regenGraphic();
  manager->setFocus(f.get());
  // Counting the line breaks, 1 to 10 takes in "ne", the whole of "two" and "th". That is three
  // lines and so three boxes.
  f->setSelection(1, 10);  // "ne" to "th"
  f->regenGraphic();
  // Both scroll values name lines that are in view, hence the + 1.
  const int visibleLines = f->get_bottomScrollV() - f->get_scrollV() + 1;
  // Six lines must not all fit, or the limit on the number of boxes below would prove nothing.
  ASSERT_LT(visibleLines, 6);
  EXPECT_LE(int(f->_selectionBoxes.size()), visibleLines);
  auto boxes = visibleBoxes(*f);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_LT(boxes[0]->y, boxes[1]->y);
  EXPECT_LT(boxes[1]->y, boxes[2]->y);
  for (FlxSprite* box : boxes) {
    EXPECT_GE(box->x, f->x);
    EXPECT_LE(box->x + box->frameWidth, f->x + f->get_width());
  }

  // Moving the field moves its boxes.
  const double before = boxes[0]->x;
  // No regeneration follows, so the box already made has to move along with the field.
  f->set_x(f->x + 30);
  EXPECT_DOUBLE_EQ(boxes[0]->x, before + 30);
}

TEST_F(InputDrawingTest, SelectionColourTintsExistingBoxes) {
  auto f = field("hello world");
  manager->setFocus(f.get());
  f->setSelection(0, 5);
  f->regenGraphic();
  ASSERT_EQ(visibleBoxes(*f).size(), 1u);
  // Again without a regeneration: the colour goes to the tint of the box on show, and the top byte
  // 0x80 to its alpha as 128 / 255.
  f->set_selectionColor(0x800000FFu);
  FlxSprite* box = visibleBoxes(*f)[0];
  EXPECT_EQ(box->color & 0xFFFFFF, 0x0000FFu);
  EXPECT_NEAR(box->alpha, 128.0 / 255.0, 1e-9);
}

TEST_F(InputDrawingTest, DestroyReleasesTheBoxes) {
  auto f = field("hello world");
  manager->setFocus(f.get());
  f->setSelection(0, 5);
  f->regenGraphic();
  // Makes sure there is a box to release, since an empty list would let the last check pass by
  // itself.
  ASSERT_FALSE(f->_selectionBoxes.empty());
  f->destroy();
  EXPECT_TRUE(f->_selectionBoxes.empty());
}

}  // namespace
}  // namespace texttest
