/*
 * Checks where the outline effect puts its border, how large its output gets and when it starts
 * afresh. Most tests outline a single opaque pixel, so each stamp of the silhouette shows up as
 * one pixel of the outline colour. A first apply builds the outline and clears `dirty`; later ones
 * draw over the same work bitmap until a test sets `dirty` again. Expected coordinates are those
 * of the output, which means input coordinates plus the thickness.
 */
#include "flixel/addons/effects/chainable/FlxOutlineEffect.h"

#include <gtest/gtest.h>

#include <utility>

#include "flixel/addons/effects/EffectsFixture.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxOutlineEffect;
using flixel::addons::effects::chainable::FlxOutlineMode;

// Notes where every stamp of the silhouette lands in the work bitmap.
class StampLog : public FlxOutlineEffect {
 public:
  // The base call comes first because `_matrix` holds this stamp's translation only once it has
  // run. What is logged therefore includes the margin: a stamp one pixel up and left at thickness
  // 3 reads (2, 2).
  void drawBorder(double x, double y) override {
    FlxOutlineEffect::drawBorder(x, y);
    stamps.emplace_back(_matrix.tx, _matrix.ty);
  }
  std::vector<std::pair<double, double>> stamps;
};

class FlxOutlineEffectTest : public EffectsTest {
 protected:
  void TearDown() override {
    for (auto& o : outlines) o->destroy();
    EffectsTest::TearDown();
  }
  // `T` lets a test ask for a StampLog and still have the effect destroyed by TearDown, as
  // `outlines` holds it through its base class.
  template <class T = FlxOutlineEffect>
  Ref<T> outline(FlxOutlineMode mode, int thickness, uint32_t color = 0xFFFFFFFF, int threshold = 0,
                 double quality = 1) {
    auto o = make<T>(mode, color, thickness, threshold, quality);
    outlines.push_back(o);
    return o;
  }
  // One opaque red pixel in the middle of a transparent w x h image.
  static Ref<BitmapData> dot(int w = 3, int h = 3, uint32_t argb = 0xFFFF0000) {
    auto b = make<BitmapData>(w, h, true, 0);
    // The halves are rounded down: (1, 1) in a 3 x 3 image and (2, 2) in a 5 x 4 one.
    b->setPixel32(w / 2, h / 2, argb);
    return b;
  }
  std::vector<Ref<FlxOutlineEffect>> outlines;
};

TEST_F(FlxOutlineEffectTest, TheOutputGrowsByTheThicknessOnEverySide) {
  struct Case {
    FlxOutlineMode mode;
    int thickness, margin;
  };
  // The margin equals the thickness, except that a negative thickness counts as 0.
  const Case cases[] = {{FlxOutlineMode::FAST, 1, 1},           {FlxOutlineMode::NORMAL, 3, 3},
                        {FlxOutlineMode::PIXEL_BY_PIXEL, 2, 2}, {FlxOutlineMode::FAST, 0, 0},
                        {FlxOutlineMode::NORMAL, -2, 0},        {FlxOutlineMode::PIXEL_BY_PIXEL, -1, 0}};
  for (const Case& c : cases) {
    auto o = outline(c.mode, c.thickness);
    auto input = dot(5, 4);
    auto out = o->apply(input);
    const std::string name = std::to_string(int(c.mode)) + ", thickness " + std::to_string(c.thickness);
    EXPECT_EQ(out->width(), 5 + 2 * c.margin) << name;
    EXPECT_EQ(out->height(), 4 + 2 * c.margin) << name;
    EXPECT_DOUBLE_EQ(o->offset->x, -c.margin) << name;
    EXPECT_DOUBLE_EQ(o->offset->y, -c.margin) << name;
    // The dot of a 5 x 4 input sits at (2, 2) and moves by the margin, so at thickness 3 it is
    // found at (5, 5).
    EXPECT_EQ(out->getPixel32(2 + c.margin, 2 + c.margin), 0xFFFF0000u)
        << name << ": the image on top, in place";
    EXPECT_TRUE(input->disposed()) << name;
    // The caller gets a copy, so it does not share a bitmap with the effect's next apply.
    EXPECT_NE(out, o->_pixels) << name;
    EXPECT_FALSE(o->dirty) << name;
  }
}

TEST_F(FlxOutlineEffectTest, StampsLandAroundTheImageInTheirOrder) {
  using Stamps = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    FlxOutlineMode mode;
    int thickness;
    double quality;
    Stamps stamps;
  };
  // Steps are thickness x quality, at least one, and divide the thickness evenly: 3 x 1 gives
  // distances 1, 2 and 3, while 3 x 0.1 leaves the single distance 3. Each step goes clockwise
  // from the top left, and the positions are thickness plus or minus distance.
  const Case cases[] = {
      {"fast, 3 at quality 1: distances 1, 2, 3",
       FlxOutlineMode::FAST,
       3,
       1,
       {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {1, 1}, {5, 1}, {5, 5}, {1, 5}, {0, 0}, {6, 0}, {6, 6}, {0, 6}}},
      {"normal, 1: eight neighbours from the top left",
       FlxOutlineMode::NORMAL,
       1,
       1,
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
      {"quality below 1 / thickness still makes one step",
       FlxOutlineMode::FAST,
       3,
       0.1,
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}}},
      {"quality 2 halves the steps",
       FlxOutlineMode::FAST,
       1,
       2,
       {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"thickness 0: one step of distance 0",
       FlxOutlineMode::NORMAL,
       0,
       1,
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"pixel by pixel stamps no silhouette", FlxOutlineMode::PIXEL_BY_PIXEL, 2, 1, {}},
  };
  for (const Case& c : cases) {
    auto o = outline<StampLog>(c.mode, c.thickness, 0xFFFFFFFF, 0, c.quality);
    o->apply(dot());
    // Exact comparison of doubles works here because each expected position is a whole number or a
    // half.
    EXPECT_EQ(o->stamps, c.stamps) << c.name;
  }
}

// A single red pixel in a 3 x 3 image, outlined in white at thickness 1.
TEST_F(FlxOutlineEffectTest, TheModesCoverDifferentNeighbours) {
  struct Case {
    const char* name;
    FlxOutlineMode mode;
    int threshold;
    std::vector<std::string> rows;  // 5 x 5: '.' clear, 'w' outline, 'r' image
  };
  // The output is 5 x 5 with the dot at (2, 2). In pixel by pixel mode the 2 x 2 square starts at
  // (1, 1), the dot's input position without the margin, and the image then covers the square's
  // last pixel.
  const Case cases[] = {
      {"fast: the diagonals", FlxOutlineMode::FAST, 0, {".....", ".w.w.", "..r..", ".w.w.", "....."}},
      {"normal: all eight", FlxOutlineMode::NORMAL, 0, {".....", ".www.", ".wrw.", ".www.", "....."}},
      {"pixel by pixel: a square of 2 x thickness from the pixel",
       FlxOutlineMode::PIXEL_BY_PIXEL,
       0,
       {".....", ".ww..", ".wr..", ".....", "....."}},
      {"pixel by pixel skips alpha equal to the threshold",
       FlxOutlineMode::PIXEL_BY_PIXEL,
       255,
       {".....", ".....", "..r..", ".....", "....."}},
  };
  for (const Case& c : cases) {
    auto o = outline(c.mode, 1, 0xFFFFFFFF, c.threshold);
    auto out = o->apply(dot());
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        const char want = c.rows[size_t(y)][size_t(x)];
        const uint32_t expected = want == 'w' ? 0xFFFFFFFF : want == 'r' ? 0xFFFF0000 : 0;
        EXPECT_EQ(out->getPixel32(x, y), expected) << c.name << " at (" << x << ", " << y << ")";
      }
  }
}

TEST_F(FlxOutlineEffectTest, PixelByPixelComparesAlphaWithTheThreshold) {
  // The dot's alpha is 0x80, and only a threshold below it lets the pixel through: 0x7F draws the
  // square, 0x80 does not.
  for (auto [threshold, squares] : {std::pair{0x7F, true}, {0x80, false}, {0x81, false}, {0, true}}) {
    auto o = outline(FlxOutlineMode::PIXEL_BY_PIXEL, 1, 0xFF00FF00, threshold);
    auto out = o->apply(dot(3, 3, 0x80FF0000));
    // (1, 1) is the square's top left corner. The image's own pixel lies at (2, 2), so it cannot
    // be mistaken for the outline.
    EXPECT_EQ(out->getPixel32(1, 1) == 0xFF00FF00u, squares) << "threshold " << threshold;
  }
}

TEST_F(FlxOutlineEffectTest, WithoutARebuildInputsMergeOverWhatIsThere) {
  auto o = outline(FlxOutlineMode::FAST, 1);
  o->apply(dot());
  auto later = make<BitmapData>(3, 3, true, 0);
  // Input (0, 0) becomes output (1, 1), a spot the first outline had already painted white, so
  // finding blue there shows that the new input goes on top.
  later->setPixel32(0, 0, 0xFF0000FF);
  auto out = o->apply(later);
  EXPECT_EQ(out->getPixel32(1, 1), 0xFF0000FFu) << "the new input";
  EXPECT_EQ(out->getPixel32(2, 2), 0xFFFF0000u) << "the first input stays";
  EXPECT_EQ(out->getPixel32(3, 1), 0xFFFFFFFFu) << "the first outline stays";
  o->dirty = true;
  // An entirely clear input draws nothing itself, so any colour left after this rebuild would have
  // to come from the earlier applies.
  out = o->apply(make<BitmapData>(3, 3, true, 0));
  EXPECT_EQ(out->getPixel32(2, 2), 0u) << "a rebuild starts afresh";
  EXPECT_EQ(out->getPixel32(3, 1), 0u);
}

TEST_F(FlxOutlineEffectTest, APartlyTransparentColourGivesAPartlyTransparentOutline) {
  auto o = outline(FlxOutlineMode::NORMAL, 1, 0x80FFFFFF);
  auto out = o->apply(dot());
  // The eight stamps of a single pixel fall on eight different places, so the alpha does not add
  // up. The tolerance of 1 allows for rounding in the blend.
  EXPECT_NEAR(int(alphaAt(*out, 1, 2)), 0x80, 1);
  EXPECT_EQ(out->getPixel32(2, 2), 0xFFFF0000u);
}

TEST_F(FlxOutlineEffectTest, TheWorkBitmapsAreReusedWhileLargeEnough) {
  auto o = outline(FlxOutlineMode::FAST, 2);
  o->apply(dot(6, 6));
  // Holding references keeps both bitmaps alive, so a new bitmap cannot turn up at an old address
  // and pass for the kept one.
  const Ref<BitmapData> work = o->_pixels;
  const Ref<BitmapData> border = o->_borderPixels;
  o->dirty = true;
  // This needs 8 x 7, which fits into the 10 x 10 left by the first apply.
  auto out = o->apply(dot(4, 3));
  EXPECT_EQ(o->_pixels, work);
  EXPECT_EQ(o->_borderPixels, border);
  EXPECT_EQ(out->width(), 10) << "the copy has the kept size";
  o->dirty = true;
  // This needs 12 x 7: one side beyond the kept size is enough for a new bitmap, even though the
  // height would fit.
  o->apply(dot(8, 3));
  EXPECT_NE(o->_pixels, work);
}

}  // namespace
}  // namespace effectstest
