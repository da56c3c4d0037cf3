// An editable text field drawn through a real camera and read back as
// pixels: what lies over what (border, background, selection boxes, text,
// caret) and that nothing paints outside the field's visible area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/text/TextFixture.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/image/Image.h"
#include "platform/text/TextField.h"
#include "support/GlTestContext.h"

namespace texttest {
namespace {

using flixel::CameraList;
using flixel::FlxCamera;
using flixel::FlxSprite;
using flixel::text::FlxInputText;
using flixel::text::FlxInputTextManager;

constexpr int kCanvasW = 260, kCanvasH = 64;
constexpr uint32_t kClear = 0xFF404040;      // camera background
constexpr uint32_t kBorder = 0xFFFF0000;     // red
constexpr uint32_t kBack = 0xFF0000FF;       // blue
constexpr uint32_t kText = 0xFF00FF00;       // green
constexpr uint32_t kSelection = 0xFFFFFF00;  // yellow
constexpr uint32_t kSelected = 0xFFFF00FF;   // magenta
constexpr uint32_t kCaret = 0xFF00FFFF;      // cyan
constexpr int kThickness = 3;

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }
bool near(uint32_t actual, uint32_t expected, int tolerance = 8) {
  const Rgb a = rgbOf(actual), e = rgbOf(expected);
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

// A pixel rectangle on the canvas, [x0, x1) x [y0, y1).
struct Area {
  int x0, y0, x1, y1;
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
// The pixels whose centres a quad from (x, y) of w by h covers.
Area covered(double x, double y, double w, double h) {
  auto first = [](double edge) { return int(std::ceil(edge - 0.5)); };
  return {first(x), first(y), first(x + w), first(y + h)};
}
Area covered(const FlxSprite& s) { return covered(s.x, s.y, s.frameWidth, s.frameHeight); }

class InputPixelsTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    device = testsupport::GlTestContext::device();
    if (!device) GTEST_SKIP() << "no GL context can be made here";
    if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
    flixel::graphics::FlxGraphic::setDevice(device);
    flixel::graphics::tile::TileCanvas::setDevice(device);
    target = device->createRenderTarget(kCanvasW, kCanvasH);
    device->setTarget(target.get());
    camera = runtime::make<FlxCamera>(0, 0, kCanvasW, kCanvasH, 1);
    cameras = {camera};
  }
  void TearDown() override {
    if (device) {
      device->setTarget(nullptr);
      flixel::graphics::tile::TileCanvas::setDevice(nullptr);
      flixel::graphics::FlxGraphic::setDevice(nullptr);
    }
    TextTest::TearDown();
  }

  // A focused field with a background, a 3-pixel border and every drawing
  // colour distinct, so each pixel tells which child painted it.
  Ref<FlxInputText> field(const std::string& text, double width = 200) {
    auto f = runtime::make<FlxInputText>(20, 16, width, text, 16, kText, kBack, true, manager);
    f->set_fieldBorderThickness(kThickness);
    f->set_fieldBorderColor(kBorder);
    f->set_selectionColor(kSelection);
    f->set_selectedTextColor(kSelected);
    f->set_caretColor(kCaret);
    f->set_cameras(&cameras);
    manager->setFocus(f.get());
    return f;
  }

  platform::image::Image render(FlxInputText& f) {
    device->clear(0);
    camera->fill(kClear & 0xFFFFFF, false, 1);
    f.draw();
    camera->render();
    camera->presentCanvas();
    platform::image::Image image = device->readPixels();
    camera->clearDrawStack();
    return image;
  }

  static uint32_t at(const platform::image::Image& image, int x, int y) {
    return image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
  }
  static Area fieldArea(FlxInputText& f) {
    return covered(f.x, f.y, f.get_width(), f.get_height());
  }
  // The canvas pixels of characters [begin, end) of one line.
  static Area glyphArea(FlxInputText& f, int begin, int end) {
    const auto first = f.textField->getCharBoundaries(begin), last = f.textField->getCharBoundaries(end - 1);
    return covered(f.x + first.x, f.y + first.y, last.x + last.width - first.x, first.height);
  }
  static FlxSprite* onlyVisibleBox(FlxInputText& f) {
    FlxSprite* found = nullptr;
    for (const auto& box : f._selectionBoxes) {
      if (!box || !box->visible) continue;
      if (found) return nullptr;
      found = box.get();
    }
    return found;
  }

  platform::gl::GLDevice* device = nullptr;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<FlxCamera> camera;
  CameraList cameras;
  Ref<FlxInputTextManager> manager = runtime::make<FlxInputTextManager>();
};

TEST_F(InputPixelsTest, BorderBackgroundSelectionAndTextLieInTheirOrder) {
  auto f = field("hello world");
  f->setSelection(6, 11);  // "world"
  auto image = render(*f);
  const Area inside = fieldArea(*f);
  const Area ring{inside.x0 - kThickness, inside.y0 - kThickness, inside.x1 + kThickness, inside.y1 + kThickness};
  ASSERT_GT(inside.y1 - inside.y0, 10);

  FlxSprite* boxSprite = onlyVisibleBox(*f);
  ASSERT_NE(boxSprite, nullptr);
  const Area box = covered(*boxSprite);
  const Area hello = glyphArea(*f, 0, 5);

  int selectedGlyphPixels = 0, helloGlyphPixels = 0;
  for (int y = 0; y < kCanvasH; ++y) {
    for (int x = 0; x < kCanvasW; ++x) {
      const uint32_t p = at(image, x, y);
      const Rgb c = rgbOf(p);
      if (!ring.contains(x, y)) {
        ASSERT_TRUE(near(p, kClear)) << "outside the field at " << x << "," << y;
      } else if (!inside.contains(x, y)) {
        ASSERT_TRUE(near(p, kBorder)) << "border ring at " << x << "," << y;
      } else if (box.contains(x, y)) {
        // The opaque box, with the selected glyphs blended over it: red
        // stays full and green + blue add up to one channel's worth.
        ASSERT_GT(c.r, 240) << "selection at " << x << "," << y;
        ASSERT_NEAR(c.g + c.b, 255, 12) << "selection at " << x << "," << y;
        if (c.b > 200) ++selectedGlyphPixels;
      } else if (hello.contains(x, y)) {
        // Unselected glyphs in the text colour over the background.
        ASSERT_LT(c.r, 12) << "unselected text at " << x << "," << y;
        ASSERT_NEAR(c.g + c.b, 255, 12) << "unselected text at " << x << "," << y;
        if (c.g > 200) ++helloGlyphPixels;
      } else if (x >= box.x1 + 2) {
        ASSERT_TRUE(near(p, kBack)) << "background at " << x << "," << y;
      }
    }
  }
  // The text is drawn after the box: its glyphs show in the selected colour.
  EXPECT_GT(selectedGlyphPixels, 20);
  EXPECT_GT(helloGlyphPixels, 20);
}

TEST_F(InputPixelsTest, TheCaretIsDrawnLastOverTextAndBackground) {
  auto f = field("hello world");
  f->set_caretWidth(6);
  f->setSelection(1, 1);  // between "h" and "e": the wide caret covers the "e"
  f->update(0.1);
  ASSERT_TRUE(f->_caret->visible);
  auto image = render(*f);
  const Area caret = covered(*f->_caret);
  ASSERT_EQ(caret.x1 - caret.x0, 6);
  for (int y = caret.y0; y < caret.y1; ++y)
    for (int x = caret.x0; x < caret.x1; ++x)
      ASSERT_TRUE(near(at(image, x, y), kCaret)) << "caret at " << x << "," << y;
  EXPECT_TRUE(near(at(image, caret.x0, caret.y1), kBack));

  // Without the caret the same pixels hold the "e" over the background.
  f->_caret->visible = false;
  image = render(*f);
  int textPixels = 0;
  for (int y = caret.y0; y < caret.y1; ++y)
    for (int x = caret.x0; x < caret.x1; ++x) textPixels += rgbOf(at(image, x, y)).g > 128;
  EXPECT_GT(textPixels, 3);
}

TEST_F(InputPixelsTest, NothingPaintsOutsideTheVisibleArea) {
  struct Case {
    const char* name;
    std::string text;
    double width;
    double clipWidth;  // the field's own clip rectangle; 0 for none
  };
  // A text longer than its field, selected whole: the box is cut to the
  // field. A clip rectangle over the field's left part cuts every child,
  // the border's right side included.
  const Case cases[] = {
      {"text longer than its field", "the quick brown fox jumps over the lazy dog", 100, 0},
      {"clip rectangle", "hello world", 200, 60},
  };
  for (const Case& c : cases) {
    auto f = field(c.text, c.width);
    if (c.clipWidth > 0) f->set_clipRect(flixel::math::FlxRect::get(-kThickness, -kThickness, c.clipWidth + kThickness, 100));
    f->setSelection(0, int32_t(c.text.size()));
    auto image = render(*f);
    const Area inside = fieldArea(*f);
    const int right = c.clipWidth > 0 ? inside.x0 + int(c.clipWidth) : inside.x1 + kThickness;
    const Area shown{inside.x0 - kThickness, inside.y0 - kThickness, right, inside.y1 + kThickness};
    FlxSprite* boxSprite = onlyVisibleBox(*f);
    ASSERT_NE(boxSprite, nullptr) << c.name;
    Area box = covered(*boxSprite);
    box.x1 = std::min(box.x1, right);
    for (int y = 0; y < kCanvasH; ++y) {
      for (int x = 0; x < kCanvasW; ++x) {
        const uint32_t p = at(image, x, y);
        if (!shown.contains(x, y)) {
          ASSERT_TRUE(near(p, kClear)) << c.name << ": outside at " << x << "," << y;
        } else if (!inside.contains(x, y)) {
          ASSERT_TRUE(near(p, kBorder)) << c.name << ": border at " << x << "," << y;
        } else if (box.contains(x, y)) {
          ASSERT_GT(rgbOf(p).r, 240) << c.name << ": selected at " << x << "," << y;
        } else {
          // Neither box nor unselected text: the background, perhaps under
          // the edge of a selected glyph.
          ASSERT_LT(rgbOf(p).g, 40) << c.name << ": background at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace texttest
