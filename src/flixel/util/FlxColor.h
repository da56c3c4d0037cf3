/*
 * Declares a colour value whose only state is one packed integer, with two small result structs
 * for harmonies and the hook that passes colours to scripts. Channel getters cut bytes out of that
 * integer, and the fraction, CMYK, HSB and HSL getters build on them. Setters go the other way and
 * round to 8 bits, so a value read back may differ slightly from the one set. The constants and
 * the Convert specialization follow the class because they need it complete.
 */
#pragma once
// The engine's colour: one 32-bit ARGB value (alpha in the top byte) with
// every conversion the system uses (channels, fractions, HSB, HSL, CMYK,
// hexadecimal and named text), colour arithmetic, interpolation, gradients
// and harmonies. A plain value: nothing here allocates except text and arrays.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flixel::util {

// Declared ahead because the class returns these structs while they hold FlxColor by value, which
// requires the finished class. A function declaration may name an incomplete return type.
struct ColorHarmony;
struct TriadicColorHarmony;

class FlxColor {
 public:
  // Conversion is implicit both ways, so integers and colours mix freely. A literal without an
  // alpha byte is fully transparent: 0xFF0000 is red with alpha 0.
  constexpr FlxColor(uint32_t value = 0) : value_(value) {}
  constexpr operator uint32_t() const { return value_; }
  constexpr uint32_t value() const { return value_; }

  // Only declared const here, as the class is still incomplete inside its own body; the constexpr
  // definitions come after it.
  static const FlxColor TRANSPARENT, WHITE, GRAY, BLACK, GREEN, LIME, YELLOW, ORANGE, RED, PURPLE,
      BLUE, BROWN, PINK, MAGENTA, CYAN;

  // Keeps the bit pattern, so -1 is opaque white.
  static FlxColor fromInt(int32_t value) { return FlxColor(static_cast<uint32_t>(value)); }
  static FlxColor fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  static FlxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
  static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
  static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
  // Hexadecimal ("0x"/"#" with 6 or 8 digits) or one of the constant names.
  static std::optional<FlxColor> fromString(std::string_view text);
  static std::vector<FlxColor> getHSBColorWheel(int32_t alpha = 255);

  static FlxColor interpolate(FlxColor color1, FlxColor color2, double factor = 0.5);
  // A missing ease is linear.
  static std::vector<FlxColor> gradient(FlxColor color1, FlxColor color2, int32_t steps,
                                        const std::function<double(double)>& ease = {});
  static FlxColor multiply(FlxColor lhs, FlxColor rhs);
  static FlxColor add(FlxColor lhs, FlxColor rhs);
  static FlxColor subtract(FlxColor lhs, FlxColor rhs);

  FlxColor getComplementHarmony() const;
  // The threshold is in degrees of hue.
  ColorHarmony getAnalogousHarmony(int32_t threshold = 30) const;
  ColorHarmony getSplitComplementHarmony(int32_t threshold = 30) const;
  TriadicColorHarmony getTriadicHarmony() const;

  // The result has alpha 0, so it serves as an RGB number and is fully transparent if used as a
  // colour.
  FlxColor to24Bit() const { return FlxColor(value_ & 0xFFFFFF); }
  std::string toHexString(bool alpha = true, bool prefix = true) const;
  std::string toWebString() const;
  std::string getColorInfo() const;
  FlxColor getDarkened(double factor = 0.2) const;
  FlxColor getLightened(double factor = 0.2) const;
  FlxColor getInverted() const;
  FlxColor getThis() const { return *this; }
  void validate() const {}

  // In this group, leaving out alpha makes the colour opaque; it does not keep the present alpha.
  // Pass get_alpha() or get_alphaFloat() to preserve it.
  FlxColor& setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  FlxColor& setRGBFloat(double red, double green, double blue, double alpha = 1);
  FlxColor& setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  FlxColor& setHSB(double hue, double saturation, double brightness, double alpha = 1);
  FlxColor& setHSL(double hue, double saturation, double lightness, double alpha = 1);
  // Leaves the colour unchanged for a hue whose sector is outside 0..5.
  FlxColor& setHueChromaMatch(double hue, double chroma, double match, double alpha);

  // The mask after the shift removes the higher channels, so the result lies in 0..255.
  int32_t get_red() const { return (value_ >> 16) & 0xFF; }
  int32_t get_green() const { return (value_ >> 8) & 0xFF; }
  int32_t get_blue() const { return value_ & 0xFF; }
  int32_t get_alpha() const { return (value_ >> 24) & 0xFF; }
  int32_t set_red(int32_t value);
  int32_t set_green(int32_t value);
  int32_t set_blue(int32_t value);
  int32_t set_alpha(int32_t value);

  // Dividing by 255.0 makes 255 exactly 1 and keeps the division out of integer arithmetic.
  double get_redFloat() const { return get_red() / 255.0; }
  double get_greenFloat() const { return get_green() / 255.0; }
  double get_blueFloat() const { return get_blue() / 255.0; }
  double get_alphaFloat() const { return get_alpha() / 255.0; }
  double set_redFloat(double value);
  double set_greenFloat(double value);
  double set_blueFloat(double value);
  double set_alphaFloat(double value);

  double get_cyan() const;
  double get_magenta() const;
  double get_yellow() const;
  // Tied to brightness: the lighter the largest channel, the less black, so a pure red has black
  // 0.
  double get_black() const { return 1 - get_brightness(); }
  double set_cyan(double value);
  double set_magenta(double value);
  double set_yellow(double value);
  double set_black(double value);

  double get_hue() const;
  double get_saturation() const;
  double get_brightness() const { return maxColor(); }
  // The middle between the largest and smallest channel: pure red has lightness 0.5 although its
  // brightness is 1.
  double get_lightness() const { return (maxColor() + minColor()) / 2; }
  double get_luminance() const;
  double set_hue(double value);
  double set_saturation(double value);
  double set_brightness(double value);
  double set_lightness(double value);

  FlxColor get_rgb() const { return to24Bit(); }
  // Replaces red, green and blue; alpha stays.
  FlxColor set_rgb(FlxColor value);

  double maxColor() const;
  double minColor() const;
  static int32_t boundChannel(int32_t value);
  // A 0..1 fraction as a channel: floor(f * 255 + 0.5), clamped to 0..255.
  static int32_t channelFromFloat(double value);

 private:
  void setChannel(int shift, int32_t value);

  // Laid out as 0xAARRGGBB.
  uint32_t value_;
};

// Filled by position in the harmony functions, so the order of the members matters. The warmer
// entry comes from subtracting the threshold from the base hue, the colder one from adding it.
struct ColorHarmony {
  FlxColor original;
  FlxColor warmer;
  FlxColor colder;
};

// The first colour is the one asked about; the others follow at steps of 120 degrees of hue.
struct TriadicColorHarmony {
  FlxColor color1;
  FlxColor color2;
  FlxColor color3;
};

// Being inline, these definitions can be included in many source files, and being constexpr they
// can fill compile-time tables. This one equals a default-constructed FlxColor.
inline constexpr FlxColor FlxColor::TRANSPARENT{0x00000000};
inline constexpr FlxColor FlxColor::WHITE{0xFFFFFFFF};
inline constexpr FlxColor FlxColor::GRAY{0xFF808080};
inline constexpr FlxColor FlxColor::BLACK{0xFF000000};
// Green at half strength; the full 0xFF00FF00 is LIME, so the text "green" parses to this darker
// one.
inline constexpr FlxColor FlxColor::GREEN{0xFF008000};
inline constexpr FlxColor FlxColor::LIME{0xFF00FF00};
inline constexpr FlxColor FlxColor::YELLOW{0xFFFFFF00};
inline constexpr FlxColor FlxColor::ORANGE{0xFFFFA500};
inline constexpr FlxColor FlxColor::RED{0xFFFF0000};
inline constexpr FlxColor FlxColor::PURPLE{0xFF800080};
inline constexpr FlxColor FlxColor::BLUE{0xFF0000FF};
inline constexpr FlxColor FlxColor::BROWN{0xFF8B4513};
inline constexpr FlxColor FlxColor::PINK{0xFFFFC0CB};
inline constexpr FlxColor FlxColor::MAGENTA{0xFFFF00FF};
inline constexpr FlxColor FlxColor::CYAN{0xFF00FFFF};

}  // namespace flixel::util

namespace runtime {
// Forward declarations are enough for the signatures below, so users of the colour need no runtime
// header.
class Dynamic;
template <class T, class Enable>
struct Convert;
// Colours travel through the registry as Int.
template <>
struct Convert<flixel::util::FlxColor, void> {
  // The Int is signed, so colours with a high alpha appear negative to scripts, with the same
  // bits.
  static Dynamic to(flixel::util::FlxColor v);
  static flixel::util::FlxColor from(const Dynamic& v);
};
}  // namespace runtime
