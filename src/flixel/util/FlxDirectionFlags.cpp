/*
 * Computes angles and text for sets of directions and registers the flag operations for scripts.
 * Scripts hold a set as a plain Int, so each bound operation wraps the Int, calls the C++ method
 * and, where the result is a set, unwraps it again.
 */
#include "flixel/util/FlxDirectionFlags.h"

#include <numbers>

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

// Looks for an exact match of the whole value: DOWN | LEFT is 0x1001 and gives 135, while LEFT |
// RIGHT, or RIGHT with an unnamed bit, falls through to 0. A result of 0 therefore does not prove
// that the set is RIGHT.
double FlxDirectionFlags::get_degrees() const {
  struct Angle {
    FlxDirectionFlags dirs;
    double degrees;
  };
  static constexpr Angle angles[] = {
      {RIGHT, 0},  {DOWN | RIGHT, 45}, {DOWN, 90}, {DOWN | LEFT, 135},
      {LEFT, 180}, {UP | LEFT, -135},  {UP, -90},  {UP | RIGHT, -45},
  };
  for (const Angle& a : angles)
    if (a.dirs == *this) return a.degrees;
  return 0;
}

// Inherits the fallback of 0 from get_degrees; DOWN gives 90 degrees, about 1.571.
double FlxDirectionFlags::get_radians() const { return get_degrees() * (std::numbers::pi / 180); }

// Every letter is added with a leading separator and the first separator is cut off at the end, so
// 0x0101 becomes " | L | U" and then "L | U".
std::string FlxDirectionFlags::toString() const {
  if (value_ == 0) return "NONE";
  std::string text;
  if (get_left()) text += " | L";
  if (get_right()) text += " | R";
  if (get_up()) text += " | U";
  if (get_down()) text += " | D";
  // A value with only unnamed bits reaches this point with no text; substr(3) would throw on it.
  return text.empty() ? text : text.substr(3);
}

namespace {

// Scripts see direction flags as plain Ints: the constants and the
using F = FlxDirectionFlags;

// Registration takes the address of each constant, so they are variables that last as long as the
// program.
const int32_t kLeft = F::LEFT.toInt();
const int32_t kRight = F::RIGHT.toInt();
const int32_t kUp = F::UP.toInt();
const int32_t kDown = F::DOWN.toInt();
const int32_t kNone = F::NONE.toInt();
const int32_t kCeiling = F::CEILING.toInt();
const int32_t kFloor = F::FLOOR.toInt();
const int32_t kWall = F::WALL.toInt();
const int32_t kAny = F::ANY.toInt();

int32_t same(int32_t value) { return value; }

}  // namespace

// `not` is a C++ keyword, so the script name maps to not_; for 0x0011 it returns 0x1100.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.util.FlxDirectionFlags")
      .staticField("LEFT", &kLeft)
      .staticField("RIGHT", &kRight)
      .staticField("UP", &kUp)
      .staticField("DOWN", &kDown)
      .staticField("NONE", &kNone)
      .staticField("CEILING", &kCeiling)
      .staticField("FLOOR", &kFloor)
      .staticField("WALL", &kWall)
      .staticField("ANY", &kAny)
      .staticMethod(
          "get_degrees", +[](int32_t f) { return F(f).get_degrees(); })
      .staticMethod(
          "get_radians", +[](int32_t f) { return F(f).get_radians(); })
      .staticMethod(
          "get_up", +[](int32_t f) { return F(f).get_up(); })
      .staticMethod(
          "get_down", +[](int32_t f) { return F(f).get_down(); })
      .staticMethod(
          "get_left", +[](int32_t f) { return F(f).get_left(); })
      .staticMethod(
          "get_right", +[](int32_t f) { return F(f).get_right(); })
      .staticMethod(
          "has", +[](int32_t f, int32_t dir) { return F(f).has(dir); })
      .staticMethod(
          "hasAny", +[](int32_t f, int32_t dir) { return F(f).hasAny(dir); })
      .staticMethod(
          "with", +[](int32_t f, int32_t dir) { return F(f).with(dir).toInt(); })
      .staticMethod(
          "without", +[](int32_t f, int32_t dir) { return F(f).without(dir).toInt(); })
      .staticMethod(
          "not", +[](int32_t f) { return F(f).not_().toInt(); })
      .staticMethod(
          "toString", +[](int32_t f) { return F(f).toString(); })
      .staticMethod(
          "fromBools", +[](bool l, bool r, bool u, bool d) { return F::fromBools(l, r, u, d).toInt(); })
      .staticMethod("toInt", &same)
      .staticMethod("toIntImplicit", &same)
      .staticMethod("fromInt", &same)
      .staticMethod("fromIntImplicit", &same)
      .staticMethod("fromDir", &same)
      .staticMethod("get_self", &same);
}

}  // namespace flixel::util
