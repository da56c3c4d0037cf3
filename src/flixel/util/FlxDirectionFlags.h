#pragma once
// A set of the four screen directions, one per hexadecimal digit: collision
// sides (`touching`, `allowCollisions`) and a sprite's facing. Bits without a
// name are carried along by every operation except `not`.

#include <cstdint>
#include <string>

#include "flixel/util/FlxDirection.h"

namespace flixel::util {

class FlxDirectionFlags {
 public:
  static const FlxDirectionFlags LEFT;
  static const FlxDirectionFlags RIGHT;
  static const FlxDirectionFlags UP;
  static const FlxDirectionFlags DOWN;
  static const FlxDirectionFlags NONE;
  static const FlxDirectionFlags CEILING;
  static const FlxDirectionFlags FLOOR;
  static const FlxDirectionFlags WALL;
  static const FlxDirectionFlags ANY;

  constexpr FlxDirectionFlags(int32_t value = 0) : value_(value) {}

  // The angle of the combination in screen coordinates (y grows downward);
  // 0 for anything that is not one direction or two neighbouring ones.
  double get_degrees() const;
  double get_radians() const;

  constexpr bool get_up() const { return (value_ & 0x0100) != 0; }
  constexpr bool get_down() const { return (value_ & 0x1000) != 0; }
  constexpr bool get_left() const { return (value_ & 0x0001) != 0; }
  constexpr bool get_right() const { return (value_ & 0x0010) != 0; }

  constexpr bool has(FlxDirectionFlags dir) const { return (value_ & dir.value_) == dir.value_; }
  constexpr bool hasAny(FlxDirectionFlags dir) const { return (value_ & dir.value_) > 0; }
  constexpr FlxDirectionFlags with(FlxDirectionFlags dir) const { return value_ | dir.value_; }
  constexpr FlxDirectionFlags without(FlxDirectionFlags dir) const { return value_ & ~dir.value_; }
  // The directions not in this set (`not` in scripts); unnamed bits dropped.
  constexpr FlxDirectionFlags not_() const { return ~value_ & 0x1111; }

  // "NONE", or the letters L, R, U, D of the set joined by " | ".
  std::string toString() const;

  static constexpr FlxDirectionFlags fromBools(bool left, bool right, bool up, bool down) {
    return (left ? 0x0001 : 0) | (right ? 0x0010 : 0) | (up ? 0x0100 : 0) | (down ? 0x1000 : 0);
  }
  static constexpr FlxDirectionFlags fromInt(int32_t value) { return value; }
  static constexpr FlxDirectionFlags fromIntImplicit(int32_t value) { return value; }
  static constexpr FlxDirectionFlags fromDir(FlxDirection dir) { return dir.toInt(); }
  constexpr int32_t toInt() const { return value_; }
  constexpr int32_t toIntImplicit() const { return value_; }
  constexpr FlxDirectionFlags get_self() const { return *this; }

  friend constexpr bool operator==(FlxDirectionFlags a, FlxDirectionFlags b) { return a.value_ == b.value_; }
  friend constexpr FlxDirectionFlags operator|(FlxDirectionFlags a, FlxDirectionFlags b) {
    return a.value_ | b.value_;
  }
  friend constexpr FlxDirectionFlags operator&(FlxDirectionFlags a, FlxDirectionFlags b) {
    return a.value_ & b.value_;
  }

 private:
  int32_t value_;
};

inline constexpr FlxDirectionFlags FlxDirectionFlags::LEFT{0x0001};
inline constexpr FlxDirectionFlags FlxDirectionFlags::RIGHT{0x0010};
inline constexpr FlxDirectionFlags FlxDirectionFlags::UP{0x0100};
inline constexpr FlxDirectionFlags FlxDirectionFlags::DOWN{0x1000};
inline constexpr FlxDirectionFlags FlxDirectionFlags::NONE{0};
inline constexpr FlxDirectionFlags FlxDirectionFlags::CEILING{0x0100};
inline constexpr FlxDirectionFlags FlxDirectionFlags::FLOOR{0x1000};
inline constexpr FlxDirectionFlags FlxDirectionFlags::WALL{0x0011};
inline constexpr FlxDirectionFlags FlxDirectionFlags::ANY{0x1111};

}  // namespace flixel::util
