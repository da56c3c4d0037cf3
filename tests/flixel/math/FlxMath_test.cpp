/*
 * Pins down the number helpers: rounding, clamping, wrapping, comparing, the fast sine,
 * interpolation, and the distance and overlap tests for sprites, the mouse and touches. Most tests
 * run a small table of inputs through one function and compare with values worked out by hand. The
 * two mouse tests replace the global camera, mouse and scale, first with no mouse to reach the
 * null path, then with a real one, and restore all three at the end.
 */
#include "flixel/math/FlxMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "runtime/Error.h"

namespace flixel::math {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FlxMath, ConstantsKeepTheirLiterals) {
  // This is one above the lowest int32, so its negation still fits.
  EXPECT_EQ(FlxMath::MIN_VALUE_INT, -2147483647);
  EXPECT_EQ(FlxMath::MAX_VALUE_INT, 2147483647);
  EXPECT_EQ(FlxMath::MAX_VALUE_FLOAT, 1.79e+308);
  EXPECT_LT(FlxMath::MAX_VALUE_FLOAT, std::numeric_limits<double>::max());
  // This is the smallest positive double, not the most negative one.
  EXPECT_EQ(FlxMath::MIN_VALUE_FLOAT, 5e-324);
  EXPECT_EQ(FlxMath::SQUARE_ROOT_OF_TWO, 1.41421356237);
  EXPECT_EQ(FlxMath::EPSILON, 1e-7);
}

TEST(FlxMath, RoundDecimal) {
  struct Case {
    double value;
    int32_t precision;
    double expected;
  };
  // Halves go up towards positive infinity, so -1.5 gives -1, and 1.25 becomes 12.5, then 13, then
  // 1.3. A negative precision acts like 0 here: 2.6 gives 3, not a rounding to thousands.
  const Case cases[] = {{1.2345, 2, 1.23}, {-1.5, 0, -1}, {2.6, -3, 3}, {1.25, 1, 1.3}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(c.value, c.precision), c.expected);
  // A huge precision stops once the factor is infinite instead of looping.
  EXPECT_TRUE(std::isnan(FlxMath::roundDecimal(1.5, 2147483647)));
}

TEST(FlxMath, BoundLetsTheMaximumWin) {
  // With the bounds crossed, 5 is first raised to 10 and then lowered to 0, so the order of the
  // two steps decides the result.
  EXPECT_EQ(FlxMath::bound(5, 10, 0), 0);
  // A missing bound leaves that side open.
  EXPECT_EQ(FlxMath::bound(5, std::nullopt, 3), 3);
  EXPECT_EQ(FlxMath::bound(-5, 0, std::nullopt), 0);
  EXPECT_TRUE(FlxMath::inBounds(5, std::nullopt, std::nullopt));
  EXPECT_FALSE(FlxMath::inBounds(5, 6, std::nullopt));
}

TEST(FlxMath, MaxAddAndWrap) {
  struct Add {
    int32_t value, amount, max, min, expected;
  };
  // The limits apply to the sum, not to the starting value: 5 + 3 = 8 is cut to 7, and a start of
  // 1 below the minimum 3 is fine once 1 + 2 reaches it.
  for (Add c : {Add{5, 3, 7, 0, 7}, Add{1, -1, 7, 0, 0}, Add{1, 2, 7, 3, 3}, Add{1, 3, 7, 3, 4}})
    EXPECT_EQ(FlxMath::maxAdd(c.value, c.amount, c.max, c.min), c.expected);
  struct Wrap {
    int32_t value, min, max, expected;
  };
  // Both ends belong to the range, so its size is max - min + 1. For 0 to 350 that is 351, and 535
  // - 351 = 184; for 0 to 4, -6 goes up by 5 twice to reach 4.
  for (Wrap c : {Wrap{5, 0, 4, 0}, Wrap{-1, 0, 4, 4}, Wrap{4, 0, 4, 4}, Wrap{-6, 0, 4, 4}, Wrap{7, 0, 4, 2},
                 Wrap{535, 0, 350, 184}})
    EXPECT_EQ(FlxMath::wrap(c.value, c.min, c.max), c.expected) << c.value;
  try {
    // Bounds 1 and 0 give a size of 0 - 1 + 1 = 0, which must raise a catchable error rather than
    // divide by zero.
    FlxMath::wrap(3, 1, 0);
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
}

TEST(FlxMath, ParitySignAndEquality) {
  EXPECT_TRUE(FlxMath::isOdd(-3));
  // The fraction is dropped before the parity test, so 2.9 counts as 2; rounding would make it
  // odd.
  EXPECT_TRUE(FlxMath::isEven(2.9));
  // Zero counts as positive, which is why 0 and -1 differ in sign below.
  EXPECT_EQ(FlxMath::signOf(0), 1);
  EXPECT_FALSE(FlxMath::sameSign(0, -1));
  // The sum is slightly above 0.3 in doubles, so the comparison needs its tolerance.
  EXPECT_TRUE(FlxMath::equal(0.1 + 0.2, 0.3));
  EXPECT_EQ(FlxMath::numericComparison(1, 2), -1);
  EXPECT_EQ(FlxMath::numericComparison(2, 1), 1);
  EXPECT_EQ(FlxMath::absInt(-2147483647 - 1), -2147483647 - 1);  // wraps, no overflow
}

TEST(FlxMath, ModTakesTheDivisorsMagnitude) {
  struct Case {
    double a, b, expected;
  };
  // The result is never negative in these cases: -1 has remainder -1, and adding the divisor's
  // size 3 gives 2 for both 3 and -3. A divisor of 0 hands back the dividend, 5, instead of NaN.
  for (Case c : {Case{-1, 3, 2}, Case{-1, -3, 2}, Case{7, 3, 1}, Case{5, 0, 5}}) {
    EXPECT_EQ(FlxMath::mod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
  }
}

TEST(FlxMath, GetDecimals) {
  struct Case {
    double n;
    int32_t expected;
  };
  // Values small enough to be written with an exponent do not yield their true number of decimals:
  // 0.00001 counts 0 and 1.5e-5 counts 5. NaN counts 0.
  for (Case c : {Case{1.25, 2}, Case{0.1, 1}, Case{3, 0}, Case{0.00001, 0}, Case{1.5e-5, 5}, Case{kNaN, 0}})
    EXPECT_EQ(FlxMath::getDecimals(c.n), c.expected) << c.n;
}

// The exact polynomial of the fast sine, written out independently.
double referenceFastSin(double n) {
  // Multiplying by about 1 / pi measures the angle in half turns, so a full period is 2.
  n *= 0.3183098862;
  // Clearing the lowest bit of the rounded-up value gives the even number to take off, which
  // brings n into -1 to 1. For an angle of 4, n is about 1.27, the ceiling is 2, and n becomes
  // about -0.73.
  if (n > 1) n -= static_cast<int>(std::ceil(n)) & ~1;
  else if (n < -1) n += static_cast<int>(std::ceil(-n)) & ~1;
  // The negative branch mirrors the positive one, keeping the curve odd. The polynomial gives 1 at
  // n = 0.5 and 0 at n = 1, up to rounding.
  return n > 0 ? n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6))) : n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

TEST(FlxMath, FastSinIsThePolynomialExactly) {
  // Equality is exact, so regrouping the terms in either version can fail this through the last
  // bits alone.
  for (double n : {0.0, 0.5, 1.0, -1.0, 1.570796327, 3.0, 3.5, 4.0, -4.0, 7.0, 10.0, -10.0, 100.25})
    EXPECT_EQ(FlxMath::fastSin(n), referenceFastSin(n)) << n;
  EXPECT_EQ(FlxMath::fastSin(0), 0);
  EXPECT_EQ(FlxMath::fastCos(0), FlxMath::fastSin(1.570796327));
  EXPECT_NEAR(FlxMath::fastCos(0), 1, 0.01);
  // Hand-checked value: n = 0.5 * 0.3183098862.
  double n = 0.5 * 0.3183098862;
  EXPECT_EQ(FlxMath::fastSin(0.5), n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6))));
  EXPECT_TRUE(std::isnan(FlxMath::fastSin(kNaN)));
  EXPECT_NO_THROW(FlxMath::fastSin(std::numeric_limits<double>::infinity()));
}

TEST(FlxMath, InterpolationAndRemap) {
  EXPECT_EQ(FlxMath::lerp(0, 10, 0.25), 2.5);
  // At a frame time of 1 / 60 second the factor comes back unchanged.
  EXPECT_DOUBLE_EQ(FlxMath::getElapsedLerp(0.3, 1.0 / 60), 0.3);
  EXPECT_EQ(FlxMath::remapToRange(5, 0, 10, 0, 100), 50);
  // A source range of zero width divides 4 by 0, so the result is not finite and callers have to
  // avoid such a range.
  EXPECT_FALSE(std::isfinite(FlxMath::remapToRange(5, 1, 1, 0, 100)));
  EXPECT_TRUE(FlxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
  EXPECT_FALSE(FlxMath::pointInCoordinates(10.5, 10, 0, 0, 10, 10));
}

TEST(FlxMath, MouseInFlxRectUsesTheViewOrTheWorldPosition) {
  runtime::Ref<FlxCamera> savedCamera = FlxG::camera;
  runtime::Ref<input::mouse::FlxMouse> savedMouse = FlxG::mouse;
  const double sx = FlxG::scaleMode->scale->x, sy = FlxG::scaleMode->scale->y;
  FlxG::camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
  FlxG::scaleMode->scale->set(1, 1);
  FlxG::mouse = nullptr;
  auto rect = runtime::make<FlxRect>(0, 0, 10, 10);
  // With rectangle and mouse both null the answer is true, so the rectangle is tested first.
  EXPECT_TRUE(FlxMath::mouseInFlxRect(false, nullptr));
  EXPECT_FALSE(FlxMath::mouseInFlxRect(false, rect.get())) << "no mouse yet";
  auto mouse = runtime::make<input::mouse::FlxMouse>(nullptr);
  FlxG::mouse = mouse;
  FlxG::camera->scroll->set(100, 0);
  mouse->setRawPositionUnsafe(10, 10);  // view (10, 10) on the edge, world (110, 10)
  EXPECT_TRUE(FlxMath::mouseInFlxRect(false, rect.get()));
  EXPECT_FALSE(FlxMath::mouseInFlxRect(true, rect.get()));
  // The rectangle now spans 105 to 115, which holds the world x of 110 but not the view x of 10.
  rect->x = 105;
  EXPECT_TRUE(FlxMath::mouseInFlxRect(true, rect.get()));
  mouse->destroy();
  FlxG::mouse = savedMouse;
  FlxG::camera = savedCamera;
  FlxG::scaleMode->scale->set(sx, sy);
}

TEST(FlxMath, DistancesFromASpriteOriginToTheMouseAndATouch) {
  runtime::Ref<FlxCamera> savedCamera = FlxG::camera;
  runtime::Ref<input::mouse::FlxMouse> savedMouse = FlxG::mouse;
  const double sx = FlxG::scaleMode->scale->x, sy = FlxG::scaleMode->scale->y;
  FlxG::camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
  FlxG::scaleMode->scale->set(1, 1);
  auto sprite = runtime::make<FlxSprite>(10, 10);
  // Distances start at (12, 12), the position plus the origin.
  sprite->origin->set(2, 2);
  FlxG::mouse = nullptr;
  EXPECT_EQ(FlxMath::distanceToMouse(sprite.get()), 0);
  EXPECT_FALSE(FlxMath::isDistanceToMouseWithin(sprite.get(), 100, true));
  auto mouse = runtime::make<input::mouse::FlxMouse>(nullptr);
  FlxG::mouse = mouse;
  FlxG::camera->scroll->set(300, 0);  // the view position counts, not the world
  // The fraction of 15.5 is dropped, giving offsets 3 and 4 and a distance of exactly 5. Keeping
  // it would give about 5.3 and fail the inclusive test at 5 below.
  mouse->setRawPositionUnsafe(15.5, 16);
  EXPECT_EQ(FlxMath::distanceToMouse(sprite.get()), 5);
  // The limit is exclusive unless the last argument is true.
  EXPECT_FALSE(FlxMath::isDistanceToMouseWithin(sprite.get(), 5));
  EXPECT_TRUE(FlxMath::isDistanceToMouseWithin(sprite.get(), 5, true));
  mouse->setRawPositionUnsafe(16, 16);  // sqrt(32) = 5.66 truncates
  EXPECT_EQ(FlxMath::distanceToMouse(sprite.get()), 5);
  auto touch = runtime::make<input::touch::FlxTouch>(12, 2, 1, 0.0);
  EXPECT_EQ(FlxMath::distanceToTouch(sprite.get(), touch.get()), 10);
  EXPECT_TRUE(FlxMath::isDistanceToTouchWithin(sprite.get(), touch.get(), 10.5));
  EXPECT_EQ(FlxMath::distanceToTouch(sprite.get(), nullptr), 0);
  EXPECT_FALSE(FlxMath::isDistanceToTouchWithin(nullptr, touch.get(), 10.5));
  touch->destroy();
  mouse->destroy();
  FlxG::mouse = savedMouse;
  FlxG::camera = savedCamera;
  FlxG::scaleMode->scale->set(sx, sy);
}


// Sprites of 10 x 10, so their origin points lie 5 pixels in.
runtime::Ref<FlxSprite> originSprite(double x, double y) {
  auto sprite = runtime::make<FlxSprite>(x, y);
  sprite->origin->set(5, 5);
  return sprite;
}

TEST(FlxMathSprites, DistancesBetweenOriginPoints) {
  // The 10 x 10 origins cancel out, so bx and by are the offsets themselves: (30, 40) gives 50. A
  // limit equal to the distance passes only the inclusive form, even at distance 0.
  struct Case {
    double bx, by;
    int32_t distance;
    double limit;
    bool within, withinOrEqual;
  } cases[] = {
      {30, 40, 50, 50, false, true},
      {3, 4.9, 5, 6, true, true},  // 5.74 truncated
      {0, 0, 0, 0, false, true},
      {-6, -8, 10, 11, true, true},
  };
  auto a = originSprite(0, 0);
  for (const Case& c : cases) {
    auto b = originSprite(c.bx, c.by);
    EXPECT_EQ(FlxMath::distanceBetween(a.get(), b.get()), c.distance) << c.bx << "," << c.by;
    EXPECT_EQ(FlxMath::isDistanceWithin(a.get(), b.get(), c.limit), c.within);
    EXPECT_EQ(FlxMath::isDistanceWithin(a.get(), b.get(), c.limit, true), c.withinOrEqual);
    // This point lies exactly on b's origin point, so it must give the same distance as the
    // sprite.
    EXPECT_EQ(FlxMath::distanceToPoint(a.get(), FlxPoint::weak(c.bx + 5, c.by + 5)), c.distance);
    EXPECT_EQ(FlxMath::isDistanceToPointWithin(a.get(), FlxPoint::get(c.bx + 5, c.by + 5), c.limit), c.within);
  }
  EXPECT_EQ(FlxMath::distanceBetween(a.get(), nullptr), 0);
  // A null sprite is never within reach, although its distance reads as 0.
  EXPECT_FALSE(FlxMath::isDistanceWithin(nullptr, a.get(), 100));
}

}  // namespace
}  // namespace flixel::math
