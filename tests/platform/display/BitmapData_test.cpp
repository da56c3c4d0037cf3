/*
 * Checks a bitmap held in memory by reading back single pixels as 0xAARRGGBB, with colour not yet
 * scaled by alpha. Edges get most of the attention: coordinates outside, rectangles that need
 * clipping, size limits, channel overflow and disposed bitmaps. Writes that land change the
 * version, which is how the holder of an uploaded copy learns that it is out of date. The budget
 * test alters a static limit and restores it at the end.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/ScriptBudget.h"

namespace platform::display {
namespace {

using geom::ColorTransform;
using geom::Matrix;
using geom::Point;
using geom::Rectangle;

// The constructor takes transparent before fill, the other way round from this helper. A refused
// size throws runtime::Error.
runtime::Ref<BitmapData> bitmap(int w, int h, uint32_t fill = 0, bool transparent = true) {
  return runtime::make<BitmapData>(w, h, transparent, fill);
}

TEST(BitmapData, PixelReadsAndWritesAtTheEdges) {
  auto b = bitmap(4, 3, 0x11223344);
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {0, 0, true},     {3, 2, true},   {3.9, 2.9, true}, {-0.5, 0, true},  // truncates toward 0
      {-1, 0, false},   {4, 0, false},  {0, 3, false},    {NAN, 0, false},
      {0, NAN, false},  {INFINITY, 0, true},  // infinity converts to 0
      {1e12, 0, false}, {-1e12, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // Read afresh for each case, since the fill at the end of the loop changes it too. A write
    // that misses must leave it as it was.
    uint64_t before = b->version();
    b->setPixel32(c.x, c.y, 0xFFABCDEF);
    EXPECT_EQ(b->getPixel32(c.x, c.y), c.inside ? 0xFFABCDEFu : 0u);
    EXPECT_EQ(b->version() != before, c.inside);
    // Puts the old colour back. Several cases hit pixel (0, 0), and a leftover value would hide a
    // write that did nothing.
    b->fillRect(b->rect(), 0x11223344);
  }
}

TEST(BitmapData, OpaqueBitmapsKeepFullAlpha) {
  auto b = bitmap(2, 2, 0x00FF0000, false);
  EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
  // The given alpha 0x10 is replaced by 0xFF and the colour is stored unscaled.
  b->setPixel32(1, 1, 0x10203040);
  EXPECT_EQ(b->getPixel32(1, 1), 0xFF203040u);
  b->setPixel(0, 1, 0x123456);
  EXPECT_EQ(b->getPixel32(0, 1), 0xFF123456u);
}

TEST(BitmapData, RefusesBadSizes) {
  struct Case {
    int w, h;
    bool made;
  };
  // Both the side and the total are bounded. At the widest side, kMaxPixels / kMaxSide rows still
  // fit and one more is refused. 40000 x 40000 would need 6.4e9 bytes, more than a 32-bit count
  // can hold.
  const Case cases[] = {
      {0, 5, false},
      {5, -1, false},
      {BitmapData::kMaxSide + 1, 1, false},
      {40000, 40000, false},
      {BitmapData::kMaxSide, BitmapData::kMaxSide, false},  // a side that fits, 1 GiB in all
      {BitmapData::kMaxSide, int(BitmapData::kMaxPixels / BitmapData::kMaxSide) + 1, false},
      {BitmapData::kMaxSide, int(BitmapData::kMaxPixels / BitmapData::kMaxSide), true},
      {1, BitmapData::kMaxSide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // An empty string means the size is accepted, and the constructor has to agree with that
    // answer.
    EXPECT_EQ(BitmapData::sizeRefusal(c.w, c.h).empty(), c.made);
    if (c.made) {
      EXPECT_NO_THROW(bitmap(c.w, c.h));
      continue;
    }
    try {
      bitmap(c.w, c.h);
      ADD_FAILURE() << "made";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find("Invalid BitmapData size"), std::string::npos) << e.what();
    }
  }
  // Sizes arrive here as doubles, so NaN and 1e300 have to be refused before any conversion to
  // int, which couldn't represent them.
  EXPECT_FALSE(BitmapData::sizeRefusal(NAN, 4).empty());
  EXPECT_FALSE(BitmapData::sizeRefusal(4, 1e300).empty());
}

// Pictures made while a script runs share one bound, given back as they go.
TEST(BitmapData, PicturesMadeInScriptCallsShareOneBudget) {
  // The count and the budget are static, so the limit is set relative to what is already held: 8
  // MiB more.
  const int64_t before = BitmapData::scriptPictureBytes();
  const int64_t budget = BitmapData::scriptPictureBudget;
  BitmapData::scriptPictureBudget = before + (int64_t(8) << 20);
  // 2048 x 2048 x 4 bytes is 16 MiB, twice the room left, yet it is made because no script scope
  // is open.
  auto outside = bitmap(2048, 2048);  // the game's own: not counted
  EXPECT_EQ(BitmapData::scriptPictureBytes(), before);
  std::vector<runtime::Ref<BitmapData>> made;
  std::string refused;
  {
    // Pictures count as made by a script while this object lives. The inner braces end it before
    // the checks.
    const runtime::ScriptBudget::Scope call;
    try {
      for (int i = 0; i < 64; ++i) made.push_back(bitmap(512, 512));  // 1 MiB each
    } catch (const runtime::Error& e) {
      refused = e.what();
    }
  }
  // Eight pictures of 1 MiB fill the budget, so the ninth throws and ends the loop.
  EXPECT_EQ(made.size(), 8u) << refused;
  EXPECT_NE(refused.find("MiB they may hold in all"), std::string::npos) << refused;
  // One picture is disposed before it is released and another is simply released. Each must give
  // back its 1 MiB once, which leaves six.
  made.back()->dispose();
  made.pop_back();
  made.erase(made.begin());
  EXPECT_EQ(BitmapData::scriptPictureBytes(), before + int64_t(made.size()) * 512 * 512 * 4);
  {
    const runtime::ScriptBudget::Scope call;
    EXPECT_NO_THROW(made.push_back(bitmap(512, 512)));
    EXPECT_NO_THROW(made.push_back(bitmap(512, 512)));
    // The two freed places are taken again, so a third picture is refused.
    EXPECT_THROW(bitmap(512, 512), runtime::Error);
  }
  made.clear();
  EXPECT_EQ(BitmapData::scriptPictureBytes(), before);
  // Tests that run later in the same process would otherwise inherit the small limit.
  BitmapData::scriptPictureBudget = budget;
}

TEST(BitmapData, GetPixelsClipsAndOrdersAlphaFirst) {
  auto b = bitmap(3, 2, 0);
  b->setPixel32(2, 1, 0x80112233);
  // Columns 1 to 2 and rows 0 to 1 remain, four pixels of four bytes. Rows follow one another, so
  // pixel (2, 1) comes last.
  std::vector<uint8_t> bytes = b->getPixels(Rectangle(1, 0, 10, 10));  // clipped to 2x2
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()),
            (std::vector<uint8_t>{0x80, 0x11, 0x22, 0x33}));
  EXPECT_TRUE(b->getPixels(Rectangle(5, 5, 2, 2)).empty());
}

TEST(BitmapData, FillRectClipsToTheBitmap) {
  auto b = bitmap(4, 4, 0);
  // Covers x from -2 to 1 and y from 2 to 11, of which columns 0 to 1 and rows 2 to 3 exist.
  b->fillRect(Rectangle(-2, 2, 4, 10), 0xFF00FF00);
  EXPECT_EQ(b->getPixel32(0, 2), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(1, 3), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(2, 2), 0u);
  EXPECT_EQ(b->getPixel32(0, 1), 0u);
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAlpha) {
  auto dst = bitmap(3, 1, 0xFF0000FF);
  auto src = bitmap(2, 1, 0x80FF0000);
  src->setPixel32(1, 0, 0x00FFFFFF);
  dst->copyPixels(*src, src->rect(), Point(0, 0));
  EXPECT_EQ(dst->getPixel32(0, 0), 0x80FF0000u);  // replaced as is
  EXPECT_EQ(dst->getPixel32(1, 0), 0x00FFFFFFu);

  dst->fillRect(dst->rect(), 0xFF0000FF);
  // The final true blends over the target instead of replacing it. Red at alpha 128 gives 255 *
  // 128 / 255 = 128, blue keeps the other 127, and the result is opaque again.
  dst->copyPixels(*src, src->rect(), Point(1, 0), nullptr, nullptr, true);
  EXPECT_EQ(dst->getPixel32(0, 0), 0xFF0000FFu);
  uint32_t merged = dst->getPixel32(1, 0);  // half red over blue
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_NEAR(int((merged >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(int(merged & 0xFF), 127, 2);
  EXPECT_EQ(dst->getPixel32(2, 0), 0xFF0000FFu);  // fully transparent source leaves it
}

TEST(BitmapData, CopyPixelsClipsSourceAndDestination) {
  auto dst = bitmap(4, 4, 0);
  auto src = bitmap(4, 4, 0xFFFFFFFF);
  src->setPixel32(0, 0, 0xFF000001);
  // Clipping two pixels off the source must move the target by two as well, so source (0, 0) lands
  // on (3, 3). Target (2, 2) would come from (-1, -1) and stays untouched.
  dst->copyPixels(*src, Rectangle(-2, -2, 4, 4), Point(1, 1));  // only src (0..1, 0..1) exists
  EXPECT_EQ(dst->getPixel32(3, 3), 0xFF000001u);
  EXPECT_EQ(dst->getPixel32(2, 2), 0u);
  // Only source (3, 3) reaches the target, at (0, 0).
  dst->copyPixels(*src, src->rect(), Point(-3, -3));
  EXPECT_EQ(dst->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst->getPixel32(1, 1), 0u);
}

TEST(BitmapData, CopyPixelsOntoItselfReadsTheOldPixels) {
  auto b = bitmap(4, 1, 0);
  for (int x = 0; x < 4; ++x) b->setPixel32(x, 0, 0xFF000000u | x);
  // The areas overlap. 0 1 2 3 must become 0 0 1 2; copying left to right in place would smear the
  // first pixel over the row.
  b->copyPixels(*b, Rectangle(0, 0, 3, 1), Point(1, 0));
  EXPECT_EQ(b->getPixel32(3, 0), 0xFF000002u);
  EXPECT_EQ(b->getPixel32(1, 0), 0xFF000000u);
}

TEST(BitmapData, CopyChannelMovesOneChannel) {
  auto dst = bitmap(1, 1, 0xFF102030);
  auto mask = bitmap(1, 1, 0x40FFFFFF);
  dst->copyChannel(*mask, mask->rect(), Point(0, 0), BitmapDataChannel::ALPHA,
                   BitmapDataChannel::ALPHA);
  // Only the alpha byte changes; the colour isn't rescaled to match it.
  EXPECT_EQ(dst->getPixel32(0, 0), 0x40102030u);
  dst->copyChannel(*mask, mask->rect(), Point(0, 0), BitmapDataChannel::RED, BitmapDataChannel::BLUE);
  EXPECT_EQ(dst->getPixel32(0, 0), 0x401020FFu);
}

TEST(BitmapData, DrawAppliesMatrixAndColourTransform) {
  auto src = bitmap(2, 2, 0xFF808080);
  auto dst = bitmap(6, 6, 0);
  Matrix m;
  // Scaling comes first, then the shift: the 2 x 2 source covers pixels 1 to 4 on both axes, so
  // (0, 0) and (5, 5) stay empty.
  m.scale(2, 2);
  m.translate(1, 1);
  // Four multipliers, then four offsets, in the order red, green, blue, alpha. From 128 grey: red
  // 128 + 10 = 0x8A, green 0, blue 64 = 0x40, and alpha 255 * 0.5, about 128.
  ColorTransform tint(1, 0, 0.5, 0.5, 10, 0, 0, 0);
  dst->draw(*src, &m, &tint);
  EXPECT_EQ(dst->getPixel32(0, 0), 0u);
  EXPECT_EQ(dst->getPixel32(5, 5), 0u);
  uint32_t p = dst->getPixel32(4, 4);
  EXPECT_NEAR(int(p >> 24), 128, 1);
  EXPECT_EQ((p >> 16) & 0xFF, 0x8Au);
  EXPECT_EQ((p >> 8) & 0xFF, 0u);
  EXPECT_EQ(p & 0xFF, 0x40u);
}

TEST(BitmapData, ColorTransformInPlaceClampsChannels) {
  auto b = bitmap(2, 1, 0x80F00010);
  // Red 240 * 2 and alpha 128 + 200 stop at 255, and blue 16 - 100 stops at 0, with no wrapping.
  // The second pixel lies outside the rectangle.
  b->colorTransform(Rectangle(0, 0, 1, 1), ColorTransform(2, 1, 1, 1, 0, 0, -100, 200));
  EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(1, 0), 0x80F00010u);
}

TEST(BitmapData, DisposedBitmapIsSafeAndInert) {
  auto b = bitmap(2, 2, 0xFFFFFFFF);
  auto other = bitmap(2, 2, 0xFF00FF00);
  // From here on writes are ignored and reads give 0 or nothing, whether the bitmap is the target
  // or the source. A clone of it is disposed as well.
  b->dispose();
  EXPECT_EQ(b->getPixel32(0, 0), 0u);
  EXPECT_EQ(b->data(), nullptr);
  b->setPixel32(0, 0, 1);
  b->fillRect(Rectangle(0, 0, 2, 2), 1);
  b->copyPixels(*other, other->rect(), Point());
  b->draw(*other);
  EXPECT_TRUE(b->getPixels(Rectangle(0, 0, 2, 2)).empty());
  other->draw(*b);
  other->copyPixels(*b, Rectangle(0, 0, 2, 2), Point());
  EXPECT_EQ(other->getPixel32(1, 1), 0xFF00FF00u);
  EXPECT_TRUE(b->clone()->disposed());
}

TEST(BitmapData, VersionFollowsRepaintsAtTheSameSize) {
  // What an uploaded texture relies on: same size, new pixels, new version.
  auto b = bitmap(8, 8, 0);
  uint64_t uploaded = b->version();
  std::vector<uint32_t> first(b->data(), b->data() + 64);
  b->fillRect(Rectangle(0, 0, 8, 8), 0xFF336699);
  EXPECT_NE(b->version(), uploaded);
  EXPECT_EQ(b->width(), 8);
  uploaded = b->version();
  auto src = bitmap(2, 2, 0xFFFFFFFF);
  b->draw(*src);
  EXPECT_NE(b->version(), uploaded);
  EXPECT_EQ(b->getPixel32(0, 0), 0xFFFFFFFFu);
  // Index 63 is the last pixel, which the 2 x 2 draw didn't reach, so it still shows the fill.
  // Being opaque, it is the same premultiplied.
  EXPECT_EQ(b->premultipliedPixels()[63], 0xFF336699u);
}

TEST(BitmapData, PremultipliedCopyScalesColourByAlpha) {
  auto b = bitmap(1, 1, 0x80FF4000);
  // With alpha 128, red 255 becomes 128 = 0x80 and green 64 becomes 32 = 0x20.
  EXPECT_EQ(b->premultipliedPixels()[0], 0x80802000u);
}

TEST(BitmapData, CloneIsIndependent) {
  auto b = bitmap(2, 2, 0xFF112233);
  auto c = b->clone();
  c->setPixel32(0, 0, 0);
  EXPECT_EQ(b->getPixel32(0, 0), 0xFF112233u);
}

}  // namespace
}  // namespace platform::display
