/*
 * Computes clamping, wrapping, rounding and interpolation on plain numbers, and measures distances
 * from sprites to the mouse, touches, points and other sprites. The numeric part keeps no state.
 * The distance functions share one path: a helper fills in `dx` and `dy` or reports that an object
 * is missing, then `vectorLength` gives a truncated distance or `within` compares squares. Three
 * registration blocks bind all this to one script class name.
 */
#include "flixel/math/FlxMath.h"

#include <cmath>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/math/FlxRect.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::math {

namespace num = runtime::num;

// Scales up, rounds and scales back: 1.25 at precision 1 becomes 12.5, then 13, then 1.3. Ties go
// upwards, so -2.5 at precision 0 gives -2. A negative precision skips the loop and acts like 0.
double FlxMath::roundDecimal(double value, int32_t precision) {
  double mult = 1;
  // Past about 308 steps the factor is infinite and stays so: stop there
  // rather than spin through a huge precision.
  for (int32_t i = 0; i < precision && !std::isinf(mult); ++i) mult *= 10;
  return std::floor(value * mult + 0.5) / mult;
}

// The lower limit is applied first and the upper one last, so `bound(5, 10, 3)` goes to 10 and
// then to 3. An absent limit is skipped, and a NaN value comes back as NaN because both
// comparisons fail.
double FlxMath::bound(double value, std::optional<double> min, std::optional<double> max) {
  double r = value;
  if (min && r < *min) r = *min;
  if (max && r > *max) r = *max;
  return r;
}

// `1 - lerp` is the part of the gap left after one frame, and `elapsed * 60` is the number of such
// frames. With a lerp of 0.5 and 1/30 second, two frames leave 0.25, so the factor is 0.75.
double FlxMath::getElapsedLerp(double lerp, double elapsed) {
  return 1 - std::pow(1 - lerp, elapsed * 60);
}

// Both limits are inclusive and an absent one always passes. NaN fails as soon as one limit is
// given.
bool FlxMath::inBounds(double value, std::optional<double> min, std::optional<double> max) {
  return (!min || value >= *min) && (!max || value <= *max);
}

// The fraction is dropped first, so 2.9 counts as even. Testing the low bit also works for
// negative numbers: -3 has it set, whereas `-3 % 2` would be -1 and not 1.
bool FlxMath::isOdd(double n) { return (num::floatToInt(n) & 1) == 1; }
bool FlxMath::isEven(double n) { return (num::floatToInt(n) & 1) == 0; }

// Gives ascending order when used to sort. NaN on either side compares as 0, that is, as equal.
int32_t FlxMath::numericComparison(double num1, double num2) {
  if (num2 > num1) return -1;
  if (num2 < num1) return 1;
  return 0;
}

// All four edges count as inside, so a point on the border shared by two adjoining rectangles lies
// in both. A negative width or height contains nothing.
bool FlxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY,
                                 double rectWidth, double rectHeight) {
  return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY &&
         pointY <= rectY + rectHeight;
}

bool FlxMath::pointInFlxRect(double pointX, double pointY, const FlxRect* rect) {
  if (!rect) return false;
  return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

bool FlxMath::pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect) {
  return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
}

// The upper limit is tested first, so it wins for a sum above it even when `min` is larger than
// `max`.
int32_t FlxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
  int32_t v = num::add(value, amount);
  if (v > max) return max;
  if (v <= min) return min;
  return v;
}

int32_t FlxMath::wrap(int32_t value, int32_t min, int32_t max) {
  // Both bounds belong to the range, hence the 1: from 0 to 9 there are 10 values.
  int32_t range = num::add(num::sub(max, min), 1);
  if (value < min) {
    // Lifts a low value to `min` or above by whole ranges, so the remainder below is not taken of
    // a negative number. For -13 in 0 to 9, steps is 2.3, cut to 2; -13 + 20 gives 7. The division
    // is done in double to keep the fraction.
    double steps = (static_cast<double>(min) - value) / range + 1;
    value = num::add(value, num::mul(range, num::floatToInt(steps)));
  }
  return num::add(min, num::mod(num::sub(value, min), range));
}

// Values outside the first range are extrapolated, not clamped. Equal `start1` and `stop1` divide
// by zero and give an infinity or NaN.
double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
  return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
}

double FlxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

int32_t FlxMath::getDecimals(double n) {
  std::string text = num::formatFloat(n);
  size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int32_t>(text.size() - dot - 1);
}

// The difference may equal `aDiff`. NaN gives false, and so do two equal infinities, whose
// difference is NaN.
bool FlxMath::equal(double aValueA, double aValueB, double aDiff) {
  return std::abs(aValueA - aValueB) <= aDiff;
}

double FlxMath::sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

int32_t FlxMath::absInt(int32_t n) { return n < 0 ? num::neg(n) : n; }

// Rounds the quotient down rather than towards zero, so a negative `a` still lands at 0 or above:
// for -1 and 3 the floor is -1, and -1 + 3 gives 2. The sign of `b` does not matter.
double FlxMath::mod(double a, double b) {
  double m = std::abs(b);
  return a - num::floatToInt(std::floor(a / m)) * m;
}

namespace {

// A missing or null argument means no limit here, whereas `floatAt` reads a missing one as 0.
std::optional<double> optionalAt(runtime::Args args, size_t i) {
  if (i >= args.size() || args[i].isNull()) return std::nullopt;
  return args[i].asFloat();
}

double floatAt(runtime::Args args, size_t i) { return i < args.size() ? args[i].asFloat() : 0.0; }

}  // namespace

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  // `bound` and `inBounds` are bound by hand because their limits may be null. The listed defaults
  // stand for trailing parameters, such as the 0 for `min` in `maxAdd`.
  runtime::StaticsBuilder("flixel.math.FlxMath")
      .staticField("MIN_VALUE_FLOAT", &FlxMath::MIN_VALUE_FLOAT)
      .staticField("MAX_VALUE_FLOAT", &FlxMath::MAX_VALUE_FLOAT)
      .staticField("MIN_VALUE_INT", &FlxMath::MIN_VALUE_INT)
      .staticField("MAX_VALUE_INT", &FlxMath::MAX_VALUE_INT)
      .staticField("SQUARE_ROOT_OF_TWO", &FlxMath::SQUARE_ROOT_OF_TWO)
      .staticField("EPSILON", &FlxMath::EPSILON)
      .staticMethod("roundDecimal", &FlxMath::roundDecimal)
      .rawStaticMethod("bound", 3,
                       [](Args a) {
                         return Dynamic(FlxMath::bound(floatAt(a, 0), optionalAt(a, 1), optionalAt(a, 2)));
                       })
      .staticMethod("lerp", &FlxMath::lerp)
      .staticMethod("getElapsedLerp", &FlxMath::getElapsedLerp)
      .rawStaticMethod("inBounds", 3,
                       [](Args a) {
                         return Dynamic(FlxMath::inBounds(floatAt(a, 0), optionalAt(a, 1), optionalAt(a, 2)));
                       })
      .staticMethod("isOdd", &FlxMath::isOdd)
      .staticMethod("isEven", &FlxMath::isEven)
      .staticMethod("numericComparison", &FlxMath::numericComparison)
      .staticMethod("pointInCoordinates", &FlxMath::pointInCoordinates)
      .staticMethod("pointInFlxRect", +[](double x, double y, FlxRect* r) { return FlxMath::pointInFlxRect(x, y, r); })
      .staticMethod("maxAdd", &FlxMath::maxAdd, {Dynamic(0)})
      .staticMethod("wrap", &FlxMath::wrap)
      .staticMethod("remapToRange", &FlxMath::remapToRange)
      .staticMethod("dotProduct", &FlxMath::dotProduct)
      .staticMethod("vectorLength", &FlxMath::vectorLength)
      .staticMethod("getDecimals", &FlxMath::getDecimals)
      .staticMethod("equal", &FlxMath::equal, {Dynamic(FlxMath::EPSILON)})
      .staticMethod("signOf", &FlxMath::signOf)
      .staticMethod("sameSign", &FlxMath::sameSign)
      .staticMethod("fastSin", &FlxMath::fastSin)
      .staticMethod("fastCos", &FlxMath::fastCos)
      .staticMethod("sinh", &FlxMath::sinh)
      .staticMethod("maxInt", &FlxMath::maxInt)
      .staticMethod("minInt", &FlxMath::minInt)
      .staticMethod("absInt", &FlxMath::absInt)
      .staticMethod("mod", &FlxMath::mod);
}

// The pointer helpers.

bool FlxMath::mouseInFlxRect(bool useWorldCoords, const FlxRect* rect) {
  // Comes before the mouse check, so a null rectangle gives true even when there is no mouse.
  if (!rect) return true;
  const input::mouse::FlxMouse* mouse = FlxG::mouse.get();
  if (!mouse) return false;
  return useWorldCoords ? pointInFlxRect(mouse->x, mouse->y, rect) : pointInFlxRect(mouse->viewX, mouse->viewY, rect);
}

namespace {

// Sprite origin minus the pointer's view position; false when either is
// missing.
bool toPointer(const FlxSprite* sprite, const input::FlxPointer* pointer, double& dx, double& dy) {
  // On failure `dx` and `dy` are left untouched, so callers must look at the result before using
  // them.
  if (!sprite || !pointer) return false;
  dx = sprite->x + sprite->origin->x - pointer->viewX;
  dy = sprite->y + sprite->origin->y - pointer->viewY;
  return true;
}

// Comparing squares avoids the root. For an offset of (3, 4) and a distance of 5, 25 against 25
// passes only with `includeEqual`. A negative distance acts like its positive value.
bool within(double dx, double dy, double distance, bool includeEqual) {
  const double squared = dx * dx + dy * dy;
  return includeEqual ? squared <= distance * distance : squared < distance * distance;
}

}  // namespace

// A 0 can mean a missing object or a distance below 1, since the fraction is cut off; the
// within-test tells a missing object apart by returning false.
int32_t FlxMath::distanceToMouse(FlxSprite* sprite) {
  double dx = 0, dy = 0;
  if (!toPointer(sprite, FlxG::mouse.get(), dx, dy)) return 0;
  return runtime::num::floatToInt(vectorLength(dx, dy));
}

bool FlxMath::isDistanceToMouseWithin(FlxSprite* sprite, double distance, bool includeEqual) {
  double dx = 0, dy = 0;
  return toPointer(sprite, FlxG::mouse.get(), dx, dy) && within(dx, dy, distance, includeEqual);
}

int32_t FlxMath::distanceToTouch(FlxSprite* sprite, input::touch::FlxTouch* touch) {
  double dx = 0, dy = 0;
  if (!toPointer(sprite, touch, dx, dy)) return 0;
  return runtime::num::floatToInt(vectorLength(dx, dy));
}

bool FlxMath::isDistanceToTouchWithin(FlxSprite* sprite, input::touch::FlxTouch* touch, double distance,
                                      bool includeEqual) {
  double dx = 0, dy = 0;
  return toPointer(sprite, touch, dx, dy) && within(dx, dy, distance, includeEqual);
}

// Uses the same class name as the numeric block; the false values are the default for
// `includeEqual`.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.math.FlxMath")
      .staticMethod("distanceToMouse", &FlxMath::distanceToMouse)
      .staticMethod("isDistanceToMouseWithin", &FlxMath::isDistanceToMouseWithin, {runtime::Dynamic(false)})
      .staticMethod("distanceToTouch", &FlxMath::distanceToTouch)
      .staticMethod("isDistanceToTouchWithin", &FlxMath::isDistanceToTouchWithin, {runtime::Dynamic(false)})
      .staticMethod("mouseInFlxRect",
                    +[](bool useWorldCoords, FlxRect* rect) { return FlxMath::mouseInFlxRect(useWorldCoords, rect); });
}

namespace {

// From A's origin point to B's; false when either is missing.
bool betweenOrigins(const FlxSprite* a, double bx, double by, double& dx, double& dy) {
  // The second end comes in as plain coordinates, so sprites and points can share this helper.
  if (!a) return false;
  dx = a->x + a->origin->x - bx;
  dy = a->y + a->origin->y - by;
  return true;
}

}  // namespace

int32_t FlxMath::distanceBetween(FlxSprite* spriteA, FlxSprite* spriteB) {
  double dx = 0, dy = 0;
  // `spriteB` has to be tested first, because its origin is read while the arguments of the call
  // are built.
  if (!spriteB || !betweenOrigins(spriteA, spriteB->x + spriteB->origin->x, spriteB->y + spriteB->origin->y, dx, dy))
    return 0;
  return runtime::num::floatToInt(vectorLength(dx, dy));
}

bool FlxMath::isDistanceWithin(FlxSprite* spriteA, FlxSprite* spriteB, double distance, bool includeEqual) {
  double dx = 0, dy = 0;
  return spriteB &&
         betweenOrigins(spriteA, spriteB->x + spriteB->origin->x, spriteB->y + spriteB->origin->y, dx, dy) &&
         within(dx, dy, distance, includeEqual);
}

int32_t FlxMath::distanceToPoint(FlxSprite* sprite, const FlxPoint& point) {
  double dx = 0, dy = 0;
  // The offsets are worked out before the point is released, since a parked point can be reused
  // with other coordinates.
  const bool known = point && betweenOrigins(sprite, point->x, point->y, dx, dy);
  // Runs even when the sprite is missing; otherwise a weak point would not get back to its pool on
  // that path.
  if (point) point->putWeak();
  return known ? runtime::num::floatToInt(vectorLength(dx, dy)) : 0;
}

// Keeps the same order as `distanceToPoint`: read the point, release it, then compare the copied
// offsets.
bool FlxMath::isDistanceToPointWithin(FlxSprite* sprite, const FlxPoint& point, double distance, bool includeEqual) {
  double dx = 0, dy = 0;
  const bool known = point && betweenOrigins(sprite, point->x, point->y, dx, dy);
  if (point) point->putWeak();
  return known && within(dx, dy, distance, includeEqual);
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.math.FlxMath")
      .staticMethod("distanceBetween", &FlxMath::distanceBetween)
      .staticMethod("isDistanceWithin", &FlxMath::isDistanceWithin, {runtime::Dynamic(false)})
      .staticMethod("distanceToPoint", &FlxMath::distanceToPoint)
      .staticMethod("isDistanceToPointWithin", &FlxMath::isDistanceToPointWithin, {runtime::Dynamic(false)});
}

}  // namespace flixel::math
