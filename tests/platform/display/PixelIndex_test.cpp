/*
 * Checks that turning doubles into pixel numbers never yields a value too large to add, and that
 * drawing copes with NaN and infinite positions or clips.
 */
#include "platform/display/PixelIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"

namespace platform::display {
namespace {

TEST(PixelIndex, NoCoordinateLeavesTheRangeWhereSumsOfTwoFit) {
  const double inf = std::numeric_limits<double>::infinity();
  // Results stop at one thousand million either way, so two of them add up to at most 2000000000,
  // which still fits a 32-bit int. NaN becomes 0.
  const struct {
    double value;
    int floor, ceil;
  } cases[] = {
      {2.5, 2, 3},
      {-2.5, -3, -2},
      {0, 0, 0},
      {std::nan(""), 0, 0},
      {inf, 1000000000, 1000000000},
      {-inf, -1000000000, -1000000000},
      {1e300, 1000000000, 1000000000},
      {-3e9, -1000000000, -1000000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floorPixel(c.value), c.floor) << c.value;
    EXPECT_EQ(ceilPixel(c.value), c.ceil) << c.value;
  }
}

// A shape placed or clipped by numbers that are no numbers draws nothing and
// does not stop the drawing.
TEST(PixelIndex, AShapeAtNoNumberDrawsNothing) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  auto shape = runtime::make<Shape>();
  shape->graphics().beginFill(0xFF0000);
  shape->graphics().drawRect(2, 2, 4, 4);
  shape->graphics().endFill();
  const geom::Rectangle clips[] = {{nan, nan, nan, nan}, {-inf, -inf, inf, inf}, {0, 0, 1e300, nan}};
  for (const geom::Rectangle& clip : clips) {
    auto target = runtime::make<BitmapData>(8, 8, true, 0u);
    geom::Matrix at;
    at.tx = nan;
    target->draw(*shape, &at, nullptr, BlendMode::NORMAL, &clip);
    // Without a placement the shape would cover pixel (3, 3), so here the clip alone must keep it
    // out.
    target->draw(*shape, nullptr, nullptr, BlendMode::NORMAL, &clip);
    EXPECT_EQ(target->getPixel32(3, 3), 0u);
  }
}

}  // namespace
}  // namespace platform::display
