#pragma once
// A choice among the x axis, the y axis, both or none (centering, shaking,
// repeating).

#include <cstdint>
#include <string_view>

namespace flixel::util {

class FlxAxes {
 public:
  static const FlxAxes X;
  static const FlxAxes Y;
  static const FlxAxes XY;
  static const FlxAxes NONE;

  constexpr FlxAxes(int32_t value = 0) : value_(value) {}

  constexpr bool get_x() const { return value_ == 0x01 || value_ == 0x11; }
  constexpr bool get_y() const { return value_ == 0x10 || value_ == 0x11; }

  // "none", "x", "y" or "xy"; null for any other value.
  const char* toString() const;

  static constexpr FlxAxes fromBools(bool x, bool y) { return (x ? 0x01 : 0) | (y ? 0x10 : 0); }
  // Case does not matter: "", "none", "x", "y", "xy", "yx" and "both"; any
  // other text throws "Invalid axes value: <text>".
  static FlxAxes fromString(std::string_view text);

  constexpr FlxAxes get_self() const { return *this; }
  constexpr int32_t toInt() const { return value_; }

  friend constexpr bool operator==(FlxAxes a, FlxAxes b) { return a.value_ == b.value_; }

 private:
  int32_t value_;
};

inline constexpr FlxAxes FlxAxes::X{0x01};
inline constexpr FlxAxes FlxAxes::Y{0x10};
inline constexpr FlxAxes FlxAxes::XY{0x11};
inline constexpr FlxAxes FlxAxes::NONE{0};

}  // namespace flixel::util
