#pragma once
// Numeric helpers shared by the engine and the game: clamping, interpolation,
// wrapping, rounding to decimals, remapping, parity and sign tests, the fast
// sine used to place notes, and point-in-rectangle tests.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "runtime/Numbers.h"
#include "runtime/Object.h"

namespace platform::geom {
struct Rectangle;
}

namespace flixel {
class FlxSprite;
}
namespace flixel::input::touch {
class FlxTouch;
}

namespace flixel::math {

class FlxPoint;
class FlxRect;

class FlxMath : public runtime::Object {
  RUNTIME_OBJECT(FlxMath)
 public:
  // Kept as these literals (not the exact limits): scripts compare with them.
  static constexpr double MIN_VALUE_FLOAT = std::numeric_limits<double>::denorm_min();
  static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
  static constexpr int32_t MIN_VALUE_INT = -2147483647;
  static constexpr int32_t MAX_VALUE_INT = 2147483647;
  static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
  static constexpr double EPSILON = 1e-7;

  static double roundDecimal(double value, int32_t precision);
  // The maximum wins when min > max.
  static double bound(double value, std::optional<double> min = std::nullopt,
                      std::optional<double> max = std::nullopt);
  static double lerp(double a, double b, double ratio) { return a + ratio * (b - a); }
  // A lerp factor tuned at 60 frames per second, for an elapsed time.
  static double getElapsedLerp(double lerp, double elapsed);
  static bool inBounds(double value, std::optional<double> min, std::optional<double> max);
  static bool isOdd(double n);
  static bool isEven(double n);
  static int32_t numericComparison(double num1, double num2);
  static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY,
                                 double rectWidth, double rectHeight);
  // A weak rectangle stays in use.
  static bool pointInFlxRect(double pointX, double pointY, const FlxRect* rect);
  static bool pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect);
  // True for a null rectangle; else the mouse's world or view position on
  // the default camera, edges included. False before a mouse exists.
  static bool mouseInFlxRect(bool useWorldCoords, const FlxRect* rect);
  // From the sprite's origin point to the pointer's view position on the
  // default camera, truncated; the within-tests compare squares. Without a
  // sprite, a mouse or a touch the distance is 0 and never within.
  static int32_t distanceToMouse(FlxSprite* sprite);
  static bool isDistanceToMouseWithin(FlxSprite* sprite, double distance, bool includeEqual = false);
  static int32_t distanceToTouch(FlxSprite* sprite, input::touch::FlxTouch* touch);
  static bool isDistanceToTouchWithin(FlxSprite* sprite, input::touch::FlxTouch* touch, double distance,
                                      bool includeEqual = false);
  // Between the sprites' origin points, truncated; the within-tests compare
  // squares. A missing sprite gives 0 and is never within.
  static int32_t distanceBetween(FlxSprite* spriteA, FlxSprite* spriteB);
  static bool isDistanceWithin(FlxSprite* spriteA, FlxSprite* spriteB, double distance, bool includeEqual = false);
  // From the sprite's origin point to the point; a weak point goes back to its pool.
  static int32_t distanceToPoint(FlxSprite* sprite, const FlxPoint& point);
  static bool isDistanceToPointWithin(FlxSprite* sprite, const FlxPoint& point, double distance,
                                      bool includeEqual = false);
  static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
  // Inclusive bounds; throws "Mod by 0 Error." when the range is empty.
  static int32_t wrap(int32_t value, int32_t min, int32_t max);
  static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
  static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
  static double vectorLength(double dx, double dy);
  // Characters after the point in the number's text form.
  static int32_t getDecimals(double n);
  static bool equal(double aValueA, double aValueB, double aDiff = EPSILON);
  static int32_t signOf(double n) { return n < 0 ? -1 : 1; }
  static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }
  // Placed every note of every frame, so written here where callers inline
  // it. The coefficients decide where notes appear on screen: keep them exact.
  static double fastSin(double n) {
    n *= 0.3183098862;
    if (n > 1) {
      n -= wholeOf(std::ceil(n)) & ~1;
    } else if (n < -1) {
      n += wholeOf(std::ceil(-n)) & ~1;
    }
    // Below 0 the curve is the one above turned over, n · (3.1 − n · (0.5 +
    // n · (7.2 + n · 3.6))) being −P(−n) to the bit: the side is chosen by
    // flipping signs instead of branching, which notes at either side of
    // their wave's zero would mispredict.
    const uint64_t flip = n > 0 ? 0 : uint64_t(1) << 63;
    const double m = std::bit_cast<double>(std::bit_cast<uint64_t>(n) ^ flip);
    const double p = m * (3.1 + m * (0.5 + m * (-7.2 + m * 3.6)));
    return std::bit_cast<double>(std::bit_cast<uint64_t>(p) ^ flip);
  }
  static double fastCos(double n) { return fastSin(n + 1.570796327); }
  static double sinh(double n);
  static int32_t maxInt(int32_t a, int32_t b) { return a < b ? b : a; }
  static int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
  static int32_t absInt(int32_t n);
  // Never negative: the result takes the sign of abs(b).
  static double mod(double a, double b);

 private:
  // A whole number as `num::floatToInt` gives it; those in the 32-bit range,
  // which every angle a chart reaches is, without the call.
  static int32_t wholeOf(double whole) {
    return whole > -2147483649.0 && whole < 2147483648.0 ? static_cast<int32_t>(whole)
                                                         : runtime::num::floatToInt(whole);
  }
};

}  // namespace flixel::math
