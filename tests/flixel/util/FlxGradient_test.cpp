/*
 * Checks how colour gradients are built at each stage: the fill data with its matrix, ratios and
 * alphas, the one-column colour array, the bitmap, the overlay on another bitmap, and the sprite
 * versions of the last two. Expected values are worked out by hand, taken from another call with
 * matching arguments, or read from golden PNG files. Colours are written as 0xAARRGGBB. Some
 * comparisons of rendered pixels allow a small difference per channel, while flat colours and
 * pixels outside an overlay must match exactly. The tests share no objects, so their order does
 * not matter.
 */
#include "flixel/util/FlxGradient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "StaticCall.h"
#include "flixel/FlxSprite.h"
#include "runtime/Convert.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"

namespace flixel::util {
namespace {

using G = FlxGradient;
using platform::display::BitmapData;
using runtime::Ref;

// Compares with a reviewed PNG; ZINDLE_UPDATE_GOLDEN=1 writes a missing one.
::testing::AssertionResult matchesGolden(const BitmapData& bitmap, const std::string& name, int tolerance = 2) {
  std::string path = std::string(ZINDLE_FIXTURES) + "/golden/flixel-util/" + name + ".png";
  // An existing golden is compared even with the variable set, so a golden has to be deleted
  // before it can be written anew.
  if (std::getenv("ZINDLE_UPDATE_GOLDEN") && !std::filesystem::exists(path)) {
    platform::image::PngCodec::save(bitmap.toImage(), path);
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  platform::image::Image expected = platform::image::PngCodec::load(path);
  // Must come before the loop, which reads the bitmap at indexes taken from the golden's pixel
  // count.
  if (expected.width != bitmap.width() || expected.height != bitmap.height())
    return ::testing::AssertionFailure() << name << ": size differs";
  int bad = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    uint32_t a = expected.pixels[i], b = bitmap.data()[i];
    for (int s = 0; s < 32; s += 8) {
      // The bytes become int before the subtraction because uint32_t would wrap: 3 - 5 has to give
      // -2 for abs. The break counts a pixel once, however many of its channels are off.
      if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tolerance) {
        ++bad;
        break;
      }
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  std::string actual = std::string(ZINDLE_BUILD_DIR) + "/" + name + ".actual.png";
  platform::image::PngCodec::save(bitmap.toImage(), actual);
  return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ, actual in " << actual;
}

// Gives the largest difference over the four channels, not their sum: 0xFF102030 against
// 0xFF142031 gives 4.
int channelDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return worst;
}

// The step is cut to a whole number before it is multiplied: five colours give 255 / 4 = 63, hence
// 63, 126 and 189, and the last ratio is 255 instead of 252. Fewer than two colours still give the
// pair 0 and 255, while the alphas follow the colour count, so the two lists can differ in length.
TEST(FlxGradient, RatiosSpreadEvenlyAndEndAt255) {
  struct Case {
    size_t count;
    std::vector<int32_t> ratio;
  };
  const Case cases[] = {
      {0, {0, 255}},
      {1, {0, 255}},
      {2, {0, 255}},
      {3, {0, 127, 255}},
      {4, {0, 85, 170, 255}},
      {5, {0, 63, 126, 189, 255}},
  };
  for (const Case& c : cases) {
    G::Colors colors(c.count, FlxColor(0x80FF0000));
    GradientFillData d = G::createGradientMatrix(10, 20, colors);
    EXPECT_EQ(d.ratio, c.ratio) << c.count;
    ASSERT_EQ(d.alpha.size(), c.count);
    // The alpha byte 0x80 is 128, handed on as a fraction of 255.
    for (double a : d.alpha) EXPECT_DOUBLE_EQ(a, 128.0 / 255);
  }
}

TEST(FlxGradient, MatrixIsTheGradientBoxOfOneBand) {
  // Chunk size 4 divides the height only, and the fraction is kept: 10 / 4 = 2.5, while the width
  // stays 100.
  GradientFillData d = G::createGradientMatrix(100, 10, {0xFF000000, 0xFFFFFFFF}, 4, 0);
  platform::geom::Matrix expected;
  expected.createGradientBox(100, 2.5, 0, 0, 0);
  EXPECT_EQ(d.matrix, expected);
}

TEST(FlxGradient, VerticalArrayRunsFromFirstToLastColour) {
  auto column = G::createGradientArray(1, 256, {0xFF000000, 0xFFFFFFFF});
  ASSERT_EQ(column.size(), 256u);
  EXPECT_LE(channelDistance(column.front(), 0xFF000000), 2);
  EXPECT_LE(channelDistance(column.back(), 0xFFFFFFFF), 2);
  // From black to white the blue byte alone shows the brightness, which may stay level from row to
  // row but not fall.
  for (size_t y = 1; y < column.size(); ++y)
    EXPECT_GE(column[y].value() & 0xFF, column[y - 1].value() & 0xFF) << "row " << y;
}

TEST(FlxGradient, RotationAndInterpolationMethod) {
  // 0 degrees runs left to right: the first column is the first colour.
  auto column = G::createGradientArray(64, 8, {0xFFFF0000, 0xFF0000FF}, 1, 0);
  // The array is a single column of the picture, so with a left to right gradient all 8 entries
  // lie at the left edge and stay near red.
  for (FlxColor c : column) EXPECT_LE(channelDistance(c, 0xFFFF0000), 8);

  // Row 32 of 64 is about half way, where mixing black and white as stored bytes and as linear
  // light gives clearly different greys.
  Ref<BitmapData> rgb = G::createGradientBitmapData(1, 64, {0xFF000000, 0xFFFFFFFF}, 1, 90, true);
  Ref<BitmapData> linear = G::createGradientBitmapData(1, 64, {0xFF000000, 0xFFFFFFFF}, 1, 90, false);
  EXPECT_GT(channelDistance(rgb->getPixel32(0, 32), linear->getPixel32(0, 32)), 16);
}

TEST(FlxGradient, BandsOfChunkSizeWithTheRemainderInTheLastColour) {
  const uint32_t last = 0xFF0000FF;
  Ref<BitmapData> data = G::createGradientBitmapData(3, 10, {0xFFFF0000, last}, 4);
  ASSERT_EQ(data->height(), 10);
  // Integer division finds the first row of a band: row 6 gives (6 / 4) * 4 = 4. Ten rows hold two
  // full bands, 0 to 3 and 4 to 7, which leaves rows 8 and 9 over.
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(data->getPixel32(1, y), data->getPixel32(1, (y / 4) * 4)) << "row " << y;
  EXPECT_NE(data->getPixel32(1, 0), data->getPixel32(1, 4));
  EXPECT_EQ(data->getPixel32(0, 8), last);
  EXPECT_EQ(data->getPixel32(2, 9), last);
}

TEST(FlxGradient, SizeZeroBecomesOneAndChunkZeroIsSmooth) {
  Ref<BitmapData> data = G::createGradientBitmapData(0, 0, {0xFFFF0000, 0xFF00FF00});
  EXPECT_EQ(data->width(), 1);
  EXPECT_EQ(data->height(), 1);

  Ref<BitmapData> smooth = G::createGradientBitmapData(2, 16, {0xFFFF0000, 0xFF00FF00}, 1);
  Ref<BitmapData> zero = G::createGradientBitmapData(2, 16, {0xFFFF0000, 0xFF00FF00}, 0);
  // Chunk size 0 cannot serve as a divisor, so it has to act like 1, row for row.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(zero->getPixel32(0, y), smooth->getPixel32(0, y)) << y;
}

// The third stop has alpha 0x80, so the first golden covers a fade of alpha as well as of colour.
// The second pins the look of 4-row bands in a height that 4 does not divide.
TEST(FlxGradient, ThreeStopsGolden) {
  Ref<BitmapData> data = G::createGradientBitmapData(24, 48, {0xFFFF0000, 0xFF00FF00, 0x800000FF});
  EXPECT_TRUE(matchesGolden(*data, "gradient-three-stops"));
  Ref<BitmapData> banded = G::createGradientBitmapData(24, 10, {0xFFFF0000, 0xFF0000FF}, 4, 90);
  EXPECT_TRUE(matchesGolden(*banded, "gradient-banded"));
}

TEST(FlxGradient, OverlayIsCutToTheDestinationAndBlended) {
  Ref<BitmapData> dest = runtime::make<BitmapData>(8, 8, true, 0xFF00FF00);
  // The result is the destination itself, changed in place, and the 100 x 100 request is cut to
  // the 8 x 8 pixels there are.
  Ref<BitmapData> same = G::overlayGradientOnBitmapData(dest, 100, 100, {0x00000000, 0x00000000});
  EXPECT_EQ(same, dest);
  EXPECT_EQ(dest->getPixel32(3, 3), 0xFF00FF00u) << "transparent gradient leaves dest";

  G::overlayGradientOnBitmapData(dest, 4, 4, {0xFFFF0000, 0xFFFF0000}, 6, 6);
  // Placed at 6, 6 a 4 x 4 overlay would reach column 9, but only columns and rows 6 and 7 exist.
  // The pixel at 5, 5 lies just outside and keeps its green.
  EXPECT_EQ(dest->getPixel32(7, 7), 0xFFFF0000u);
  EXPECT_EQ(dest->getPixel32(5, 5), 0xFF00FF00u);
}

TEST(FlxGradient, ScriptAccess) {
  runtime::Dynamic colors = runtime::toDynamic(std::vector<FlxColor>{0xFF000000, 0xFF0000FF, 0xFFFFFFFF});
  runtime::Dynamic d = test::callStatic("flixel.util.FlxGradient", "createGradientMatrix",
                                        {runtime::Dynamic(10), runtime::Dynamic(10), colors});
  // A script receives the fill data as an anonymous object whose fields are looked up by name, not
  // as the C++ struct.
  auto* anon = dynamic_cast<runtime::Anon*>(d.asObject());
  ASSERT_NE(anon, nullptr);
  EXPECT_EQ(runtime::fromDynamic<std::vector<int32_t>>(anon->get(runtime::Symbol("ratio"))),
            (std::vector<int32_t>{0, 127, 255}));
  runtime::Dynamic column = test::callStatic("flixel.util.FlxGradient", "createGradientArray",
                                             {runtime::Dynamic(1), runtime::Dynamic(5), colors});
  EXPECT_EQ(runtime::fromDynamic<std::vector<int32_t>>(column).size(), 5u);
}

TEST(FlxGradient, SpriteMakerShowsTheRenderedGradient) {
  const G::Colors colors = {FlxColor(0xFFFF0000), FlxColor(0xFF0000FF)};
  Ref<FlxSprite> sprite = G::createGradientFlxSprite(4, 16, colors);
  Ref<BitmapData> expected = G::createGradientBitmapData(4, 16, colors);
  EXPECT_EQ(sprite->x, 0);
  EXPECT_EQ(sprite->y, 0);
  ASSERT_EQ(sprite->frameWidth, 4);
  ASSERT_EQ(sprite->frameHeight, 16);
  for (int y : {0, 7, 15}) EXPECT_EQ(sprite->get_pixels()->getPixel32(1, y), expected->getPixel32(1, y)) << y;
  sprite->destroy();
}

TEST(FlxGradient, SpriteOverlayIsCutToTheSpriteSizeNotItsBitmap) {
  auto dest = runtime::make<FlxSprite>();
  dest->makeGraphic(10, 10, 0xFF000000, true);
  dest->set_width(4);  // the hitbox, not the 10 x 10 bitmap, limits the overlay
  const G::Colors white = {FlxColor(0xFFFFFFFF), FlxColor(0xFFFFFFFF)};
  // The gradient asks for 10 columns from x = 1, but the width of 4 cuts it to columns 1 to 4. The
  // height is still 10, so row 9 is reached. Cut by the bitmap instead, column 5 would turn white.
  EXPECT_EQ(G::overlayGradientOnFlxSprite(dest.get(), 10, 10, white, 1, 0), dest.get());
  Ref<BitmapData> pixels = dest->get_pixels();
  EXPECT_EQ(pixels->getPixel32(0, 5), 0xFF000000u);
  EXPECT_EQ(pixels->getPixel32(1, 5), 0xFFFFFFFFu);
  EXPECT_EQ(pixels->getPixel32(4, 9), 0xFFFFFFFFu);
  EXPECT_EQ(pixels->getPixel32(5, 5), 0xFF000000u);
  dest->destroy();
}

}  // namespace
}  // namespace flixel::util
