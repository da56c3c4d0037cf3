#pragma once
// One of the four screen directions, with the same bit values as the
// direction flags it converts to.

#include <cstdint>

namespace flixel::util {

class FlxDirection {
 public:
  static const FlxDirection LEFT;
  static const FlxDirection RIGHT;
  static const FlxDirection UP;
  static const FlxDirection DOWN;

  constexpr FlxDirection(int32_t value = 0) : value_(value) {}

  static constexpr FlxDirection fromInt(int32_t value) { return FlxDirection(value); }
  static constexpr FlxDirection fromIntImplicit(int32_t value) { return FlxDirection(value); }
  constexpr int32_t toInt() const { return value_; }
  constexpr int32_t toIntImplicit() const { return value_; }
  constexpr FlxDirection get_self() const { return *this; }

  // "L", "R", "U" or "D"; null for any other value.
  const char* toString() const;

  friend constexpr bool operator==(FlxDirection a, FlxDirection b) { return a.value_ == b.value_; }

 private:
  int32_t value_;
};

inline constexpr FlxDirection FlxDirection::LEFT{0x0001};
inline constexpr FlxDirection FlxDirection::RIGHT{0x0010};
inline constexpr FlxDirection FlxDirection::UP{0x0100};
inline constexpr FlxDirection FlxDirection::DOWN{0x1000};

}  // namespace flixel::util
