/*
 * Converts a packed 32-bit colour to and from channels, fractions, CMYK, HSB, HSL and text, and
 * publishes the same operations to scripts. The factories start from a zero colour and call the
 * matching set function. HSB and HSL both reduce to a hue, a chroma and a smallest channel in
 * setHueChromaMatch, which goes on through setRGBFloat to setChannel, where values are clamped.
 * Hue, saturation and the like are not stored but worked out from the 8-bit channels at each read.
 * The registration at the end exposes member functions as statics that take the colour first.
 */
#include "flixel/util/FlxColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "flixel/math/FlxMath.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace flixel::util {

using flixel::math::FlxMath;
namespace num = runtime::num;

namespace {

// fromString upper-cases its text before scanning this table, so a name added here must be in
// capitals or it can't match.
constexpr std::pair<const char*, FlxColor> kColorLookup[] = {
    {"TRANSPARENT", FlxColor::TRANSPARENT}, {"WHITE", FlxColor::WHITE}, {"GRAY", FlxColor::GRAY},
    {"BLACK", FlxColor::BLACK},   {"GREEN", FlxColor::GREEN},   {"LIME", FlxColor::LIME},
    {"YELLOW", FlxColor::YELLOW}, {"ORANGE", FlxColor::ORANGE}, {"RED", FlxColor::RED},
    {"PURPLE", FlxColor::PURPLE}, {"BLUE", FlxColor::BLUE},     {"BROWN", FlxColor::BROWN},
    {"PINK", FlxColor::PINK},     {"MAGENTA", FlxColor::MAGENTA}, {"CYAN", FlxColor::CYAN},
};

// Space, plus codes 9 to 13: tab, line feed, vertical tab, form feed and carriage return.
bool isTrimmed(char c) { return c == 32 || (c >= 9 && c <= 13); }

// Narrows the view without copying, so the result is valid only as long as the caller's text. Text
// made only of blanks ends as an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" or "#" (either case) and then six or eight hexadecimal digits.
std::optional<FlxColor> parseHex(std::string_view s) {
  // The length is tested first because a string_view must not be indexed past its end.
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
  } else if (!s.empty() && s[0] == '#') {
    s.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  // Only these two lengths pass, so the number below fits 32 bits and stoul can't run out of
  // range.
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // stoul would by itself accept a sign or leading blanks, stop early at a stray letter, and throw
  // when it finds no digits. Checking each character first rules all of that out.
  if (!std::all_of(s.begin(), s.end(), isHexDigit)) return std::nullopt;
  uint32_t value = static_cast<uint32_t>(std::stoul(std::string(s), nullptr, 16));
  // Six digits carry no alpha, so the colour is made opaque: "#FFA500" becomes 0xFFFFA500. Eight
  // digits keep the alpha they state, even 00.
  if (s.size() == 6) value |= 0xFF000000;
  return FlxColor(value);
}

// Two upper-case digits with a leading zero, so 10 gives "0A". The mask keeps the output to two
// digits, which with the terminator fills the three-byte buffer exactly.
std::string hex2(int32_t n) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(n & 0xFF));
  return buf;
}

// The result is not clamped here: a factor outside 0..1 can leave 0..255, and fromRGB clamps it
// afterwards. From 100 to 200 with factor 1.5 gives 250, with factor 2 gives 300, stored as 255.
int32_t truncChannel(int32_t from, int32_t to, double factor) {
  return num::floatToInt((to - from) * factor + from);
}

// The hue becomes an integer before the offset is added, so harmonies are placed on whole degrees.
// The range handed to wrap starts at 0 and ends at the caller's bound.
int32_t harmonyHue(double hue, int32_t offset, int32_t bound) {
  return FlxMath::wrap(num::add(num::floatToInt(hue), offset), 0, bound);
}

}  // namespace

// The zero start value never shows, because all four channels are overwritten.
FlxColor FlxColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  FlxColor c;
  return c.setRGB(red, green, blue, alpha);
}

FlxColor FlxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
  FlxColor c;
  return c.setRGBFloat(red, green, blue, alpha);
}

FlxColor FlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  FlxColor c;
  return c.setCMYK(cyan, magenta, yellow, black, alpha);
}

// For a hue that matches no sector, such as -90, setHueChromaMatch writes nothing and the result
// stays the default 0, fully transparent black, whatever alpha was asked for. fromHSL behaves the
// same way.
FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
  FlxColor c;
  return c.setHSB(hue, saturation, brightness, alpha);
}

FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
  FlxColor c;
  return c.setHSL(hue, saturation, lightness, alpha);
}

// Tries hexadecimal first, then the names, ignoring case and surrounding blanks. Digits without a
// prefix, such as "FF0000", are looked up as a name and so yield no value. An empty optional marks
// failure, since 0 is a valid colour.
std::optional<FlxColor> FlxColor::fromString(std::string_view text) {
  std::string_view trimmed = trim(text);
  if (auto hex = parseHex(trimmed)) return hex;
  std::string upper(trimmed);
  // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative, hence the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [name, color] : kColorLookup)
    if (upper == name) return color;
  return std::nullopt;
}

// The index in the returned array is the hue in degrees, 0 to 359. Alpha arrives as 0..255 and is
// turned into a fraction because fromHSB takes one; the rounding in channelFromFloat brings 128
// back as 128.
std::vector<FlxColor> FlxColor::getHSBColorWheel(int32_t alpha) {
  std::vector<FlxColor> wheel;
  wheel.reserve(360);
  for (int hue = 0; hue < 360; ++hue) wheel.push_back(fromHSB(hue, 1, 1, alpha / 255.0));
  return wheel;
}

// Blends each channel on its own, alpha included. Factor 0 gives color1 and factor 1 gives color2.
FlxColor FlxColor::interpolate(FlxColor color1, FlxColor color2, double factor) {
  return fromRGB(truncChannel(color1.get_red(), color2.get_red(), factor),
                 truncChannel(color1.get_green(), color2.get_green(), factor),
                 truncChannel(color1.get_blue(), color2.get_blue(), factor),
                 truncChannel(color1.get_alpha(), color2.get_alpha(), factor));
}

// Both end colours are part of the result: five steps use the ratios 0, 0.25, 0.5, 0.75 and 1,
// hence the division by steps - 1.
std::vector<FlxColor> FlxColor::gradient(FlxColor color1, FlxColor color2, int32_t steps,
                                         const std::function<double(double)>& ease) {
  std::vector<FlxColor> colors;
  // This also protects the cast below, where a negative count would turn into an enormous size_t.
  if (steps <= 0) return colors;
  colors.reserve(static_cast<size_t>(steps));
  for (int32_t i = 0; i < steps; ++i) {
    // A single step is the first colour, not the 0/0 ratio.
    double ratio = steps == 1 ? 0.0 : static_cast<double>(i) / (steps - 1);
    // The eased ratio is not limited to 0..1, so an overshooting ease goes past the end colours
    // until the channels clamp.
    colors.push_back(interpolate(color1, color2, ease ? ease(ratio) : ratio));
  }
  return colors;
}

// Works on fractions, so white leaves the other colour's channels as they are and black gives
// black. Two channels of 128 give 0.502 * 0.502 = 0.252, stored as 64. The alphas of both operands
// are ignored and the result is opaque through the default alpha.
FlxColor FlxColor::multiply(FlxColor lhs, FlxColor rhs) {
  return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                      lhs.get_blueFloat() * rhs.get_blueFloat());
}

// Sums saturate instead of carrying into the next channel: 200 + 100 is stored as 255. Alpha is
// not summed; the result is opaque.
FlxColor FlxColor::add(FlxColor lhs, FlxColor rhs) {
  return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(),
                 lhs.get_blue() + rhs.get_blue());
}

// Differences stop at 0, so 50 - 80 is stored as 0. As in add, the result is opaque whatever the
// operands' alphas.
FlxColor FlxColor::subtract(FlxColor lhs, FlxColor rhs) {
  return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(),
                 lhs.get_blue() - rhs.get_blue());
}

// Turns the hue half a circle, for example from 30 to 210, and keeps saturation, brightness and
// alpha. A grey has saturation 0 and so comes back as itself.
FlxColor FlxColor::getComplementHarmony() const {
  return fromHSB(harmonyHue(get_hue(), 180, 350), get_saturation(), get_brightness(), get_alphaFloat());
}

// For a hue of 100 and a threshold of 30 the neighbours lie at 70 and 130. The lower hue goes in
// as warmer and the higher as colder; the braces fill ColorHarmony by position, so this order must
// follow the struct.
ColorHarmony FlxColor::getAnalogousHarmony(int32_t threshold) const {
  double hue = get_hue(), s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  return {*this, fromHSB(harmonyHue(hue, num::neg(threshold), 350), s, b, a),
          fromHSB(harmonyHue(hue, threshold, 350), s, b, a)};
}

// Steps to the opposite hue first and then to both sides of it: hue 60 has its opposite at 240,
// and a threshold of 30 gives 210 and 270. The first entry is still the colour itself, not the
// opposite.
ColorHarmony FlxColor::getSplitComplementHarmony(int32_t threshold) const {
  double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  int32_t opposite = harmonyHue(get_hue(), 180, 350);
  return {*this, fromHSB(FlxMath::wrap(num::sub(opposite, threshold), 0, 350), s, b, a),
          fromHSB(FlxMath::wrap(num::add(opposite, threshold), 0, 350), s, b, a)};
}

// Turns the hue by 120 degrees twice, keeping saturation, brightness and alpha.
TriadicColorHarmony FlxColor::getTriadicHarmony() const {
  double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
  FlxColor second = fromHSB(harmonyHue(get_hue(), 120, 359), s, b, a);
  // The hue is read back from the second colour, whose channels are already rounded to 8 bits, so
  // the third can be slightly off an exact 240 degree turn.
  FlxColor third = fromHSB(harmonyHue(second.get_hue(), 120, 359), s, b, a);
  return {*this, second, third};
}

// Digits come in the order alpha, red, green, blue. Orange gives "0xFFFFA500" with both options on
// and "FFA500" with both off.
std::string FlxColor::toHexString(bool alpha, bool prefix) const {
  return (prefix ? "0x" : "") + (alpha ? hex2(get_alpha()) : "") + hex2(get_red()) + hex2(get_green()) +
         hex2(get_blue());
}

// Alpha is dropped, so passing the text back to fromString yields an opaque colour.
std::string FlxColor::toWebString() const { return "#" + toHexString(false, false); }

// Three lines of text: the hexadecimal form, the integer channels, and the derived values rounded
// to two decimals.
std::string FlxColor::getColorInfo() const {
  auto rounded = [](double v) { return num::formatFloat(FlxMath::roundDecimal(v, 2)); };
  return toHexString(true, true) + "\nAlpha: " + std::to_string(get_alpha()) +
         " Red: " + std::to_string(get_red()) + " Green: " + std::to_string(get_green()) +
         " Blue: " + std::to_string(get_blue()) + "\nHue: " + rounded(get_hue()) +
         " Saturation: " + rounded(get_saturation()) + " Brightness: " + rounded(get_brightness()) +
         " Lightness: " + rounded(get_lightness());
}

// Scales lightness down by the factor, so 0.5 with a factor of 0.2 becomes 0.4. A factor of 1
// gives black, and the bound keeps larger ones from making lightness negative.
FlxColor FlxColor::getDarkened(double factor) const {
  factor = FlxMath::bound(factor, 0, 1);
  FlxColor c = *this;
  c.set_lightness(c.get_lightness() * (1 - factor));
  return c;
}

// Closes the given share of the gap between the lightness and 1: 0.5 with a factor of 0.2 becomes
// 0.6, and a factor of 1 gives white.
FlxColor FlxColor::getLightened(double factor) const {
  factor = FlxMath::bound(factor, 0, 1);
  FlxColor c = *this;
  c.set_lightness((1 - c.get_lightness()) * factor + c.get_lightness());
  return c;
}

// Alpha is passed on explicitly because the default of setRGB would make the result opaque.
FlxColor FlxColor::getInverted() const {
  FlxColor c = *this;
  c.setRGB(255 - get_red(), 255 - get_green(), 255 - get_blue(), get_alpha());
  return c;
}

// Values out of range are clamped channel by channel. Returns the colour itself so that calls can
// be chained.
FlxColor& FlxColor::setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  set_red(red);
  set_green(green);
  set_blue(blue);
  set_alpha(alpha);
  return *this;
}

FlxColor& FlxColor::setRGBFloat(double red, double green, double blue, double alpha) {
  set_redFloat(red);
  set_greenFloat(green);
  set_blueFloat(blue);
  set_alphaFloat(alpha);
  return *this;
}

// Each ink and the black scale the light down together. With no ink and a black of 0.5 every
// channel is 0.5, stored as 128.
FlxColor& FlxColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  return setRGBFloat((1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black),
                     alpha);
}

// Brightness is the largest channel and chroma the distance from largest to smallest, so
// brightness - chroma is the smallest channel.
FlxColor& FlxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
  double chroma = brightness * saturation;
  return setHueChromaMatch(hue, chroma, brightness - chroma, alpha);
}

// Lightness lies midway between the largest and smallest channel, so half the chroma goes to
// either side. Chroma has most room at lightness 0.5 and none at 0 or 1: lightness 0.75 with
// saturation 1 gives chroma 0.5, smallest channel 0.5 and largest 1.
FlxColor& FlxColor::setHSL(double hue, double saturation, double lightness, double alpha) {
  double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
  return setHueChromaMatch(hue, chroma, lightness - chroma / 2, alpha);
}

// The colour circle has six sectors of 60 degrees; in each, one channel is at the top, one at the
// bottom and one in between. Hue 90 with chroma 1 and match 0 gives sixth 1.5 and mid 0.5, so case
// 1 stores red 128, green 255 and blue 0.
FlxColor& FlxColor::setHueChromaMatch(double hue, double chroma, double match, double alpha) {
  // fmod folds 360 to 0 and 450 to 90 but keeps the sign, so -90 becomes -1.5 and reaches the
  // default branch below.
  double sixth = std::fmod(hue, 360) / 60;
  double mid = chroma * (1 - std::abs(std::fmod(sixth, 2) - 1)) + match;
  double top = chroma + match;
  switch (num::floatToInt(sixth)) {
    case 0: return setRGBFloat(top, mid, match, alpha);
    case 1: return setRGBFloat(mid, top, match, alpha);
    case 2: return setRGBFloat(match, top, mid, alpha);
    case 3: return setRGBFloat(match, mid, top, alpha);
    case 4: return setRGBFloat(mid, match, top, alpha);
    case 5: return setRGBFloat(top, match, mid, alpha);
    // Alpha is left alone here too, not only red, green and blue.
    default: return *this;
  }
}

// Clears one byte of the packed value and puts the new one in. The shift is 24, 16, 8 or 0.
// Clamping before the shift matters: an unclamped 256 would spill into the neighbouring channel.
void FlxColor::setChannel(int shift, int32_t value) {
  value_ = (value_ & ~(0xFFu << shift)) | static_cast<uint32_t>(boundChannel(value)) << shift;
}

// Like the other channel setters, returns the argument and not what was stored: set_red(300)
// stores 255 and returns 300.
int32_t FlxColor::set_red(int32_t value) {
  setChannel(16, value);
  return value;
}
int32_t FlxColor::set_green(int32_t value) {
  setChannel(8, value);
  return value;
}
int32_t FlxColor::set_blue(int32_t value) {
  setChannel(0, value);
  return value;
}
int32_t FlxColor::set_alpha(int32_t value) {
  setChannel(24, value);
  return value;
}

// The fraction is returned unrounded, while the stored channel holds only the nearest of 256
// levels. Reading it back can give a slightly different number: 0.5 is stored as 128 and reads as
// about 0.502.
double FlxColor::set_redFloat(double value) {
  set_red(channelFromFloat(value));
  return value;
}
double FlxColor::set_greenFloat(double value) {
  set_green(channelFromFloat(value));
  return value;
}
double FlxColor::set_blueFloat(double value) {
  set_blue(channelFromFloat(value));
  return value;
}
double FlxColor::set_alphaFloat(double value) {
  set_alpha(channelFromFloat(value));
  return value;
}

// Black has no cyan, magenta or yellow: 0 rather than the 0/0 of the formula.
double FlxColor::get_cyan() const {
  // As black is 1 - brightness, the formula comes down to (largest channel - red) / largest
  // channel. For orange, with channels 1, 0.647 and 0, cyan is 0, magenta about 0.353 and yellow
  // 1.
  double b = get_brightness();
  return b == 0 ? 0 : (1 - get_redFloat() - get_black()) / b;
}
double FlxColor::get_magenta() const {
  double b = get_brightness();
  return b == 0 ? 0 : (1 - get_greenFloat() - get_black()) / b;
}
double FlxColor::get_yellow() const {
  double b = get_brightness();
  return b == 0 ? 0 : (1 - get_blueFloat() - get_black()) / b;
}

// The other inks and black are read from the current channels before anything is written, then the
// colour is rebuilt. On black this changes nothing, because black is 1 and cancels every ink.
double FlxColor::set_cyan(double value) {
  setCMYK(value, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
  return value;
}
double FlxColor::set_magenta(double value) {
  setCMYK(get_cyan(), value, get_yellow(), get_black(), get_alphaFloat());
  return value;
}
double FlxColor::set_yellow(double value) {
  setCMYK(get_cyan(), get_magenta(), value, get_black(), get_alphaFloat());
  return value;
}
// Black itself reads as having no inks, so lowering its black value gives a grey.
double FlxColor::set_black(double value) {
  setCMYK(get_cyan(), get_magenta(), get_yellow(), value, get_alphaFloat());
  return value;
}

// Treats the three channels as axes 120 degrees apart and takes the angle of their sum. atan2
// yields -180..180, so negative angles move up by 360: pure blue comes out at -120 and is returned
// as 240. For a grey both arguments are 0 and the hue is 0.
double FlxColor::get_hue() const {
  double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
  double h = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
  if (h == 0) return 0;
  double degrees = (180 / std::numbers::pi) * h;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Black has no saturation: 0 rather than the 0/0 of the formula, so that
// lightening or brightening black gives a grey instead of black again.
double FlxColor::get_saturation() const {
  double b = get_brightness();
  return b == 0 ? 0 : (maxColor() - minColor()) / b;
}

// The weights add up to 1000, so white gives 1 and black 0. Green counts most and blue least.
double FlxColor::get_luminance() const {
  return (get_redFloat() * 299 + get_greenFloat() * 587 + get_blueFloat() * 114) / 1000;
}

// Saturation, brightness and alpha are read back and kept. A grey has saturation 0, so a new hue
// does not show on it.
double FlxColor::set_hue(double value) {
  setHSB(value, get_saturation(), get_brightness(), get_alphaFloat());
  return value;
}
// A grey reports hue 0, so saturating it turns it red: 0xFF808080 with saturation 1 becomes
// 0xFF800000.
double FlxColor::set_saturation(double value) {
  setHSB(get_hue(), value, get_brightness(), get_alphaFloat());
  return value;
}
// Setting 0 stores black and loses hue and saturation for good; raising the brightness later gives
// a grey.
double FlxColor::set_brightness(double value) {
  setHSB(get_hue(), get_saturation(), value, get_alphaFloat());
  return value;
}
double FlxColor::set_lightness(double value) {
  setHSL(get_hue(), get_saturation(), value, get_alphaFloat());
  return value;
}

// Returns the argument with its own alpha, not the merged colour now stored.
FlxColor FlxColor::set_rgb(FlxColor value) {
  value_ = (value_ & 0xFF000000) | (value.value() & 0xFFFFFF);
  return value;
}

// The largest channel as a fraction; it serves as brightness and, with minColor, yields saturation
// and lightness.
double FlxColor::maxColor() const {
  return std::max({get_redFloat(), get_greenFloat(), get_blueFloat()});
}
double FlxColor::minColor() const {
  return std::min({get_redFloat(), get_greenFloat(), get_blueFloat()});
}

int32_t FlxColor::boundChannel(int32_t value) { return value > 255 ? 255 : value < 0 ? 0 : value; }

int32_t FlxColor::channelFromFloat(double value) {
  return boundChannel(num::floatToInt(std::floor(value * 255 + 0.5)));
}

}  // namespace flixel::util

namespace flixel::util {

namespace {

// The colour has no run-time class of its own (it is a plain Int); scripts
// reach its functions as statics of this name. Operations on a colour take
// it as their first argument, and setters return the changed colour.
class FlxColorClass : public runtime::Object {
  RUNTIME_OBJECT(FlxColorClass)
};

// Scripts read the harmony by these field names, so they are part of the script interface and must
// not follow a renamed struct member unnoticed.
runtime::Dynamic harmonyRecord(const ColorHarmony& h) {
  using runtime::Dynamic;
  return Dynamic(runtime::makeAnon({{runtime::Symbol("original"), Dynamic(h.original.value())},
                                    {runtime::Symbol("warmer"), Dynamic(h.warmer.value())},
                                    {runtime::Symbol("colder"), Dynamic(h.colder.value())}}));
}

// Same scheme as harmonyRecord, with one field for each of the three colours.
runtime::Dynamic triadicRecord(const TriadicColorHarmony& h) {
  using runtime::Dynamic;
  return Dynamic(runtime::makeAnon({{runtime::Symbol("color1"), Dynamic(h.color1.value())},
                                    {runtime::Symbol("color2"), Dynamic(h.color2.value())},
                                    {runtime::Symbol("color3"), Dynamic(h.color3.value())}}));
}

// Pointer to a const member that reads a property of type V.
template <class V>
using Getter = V (FlxColor::*)() const;
// Pointer to a member that takes a V and returns a V, the form shared by the property setters.
template <class V>
using Setter = V (FlxColor::*)(V);

// Registers a property as a pair of statics, "get_" and "set_" followed by its name. The member
// pointers are captured by value, so the lambdas don't refer to this call's parameters once it has
// returned.
template <class V>
void colorProperty(runtime::ClassBuilder<FlxColorClass>& b, const std::string& name, Getter<V> get,
                   Setter<V> set) {
  using runtime::Args;
  using runtime::Dynamic;
  // A missing colour argument is read as the zero colour.
  b.rawStaticMethod(("get_" + name).c_str(), 1, [get](Args a) {
    FlxColor c = a.empty() ? FlxColor() : runtime::fromDynamic<FlxColor>(a[0]);
    return runtime::toDynamic((c.*get)());
  });
  // A null setter makes the property read-only for scripts.
  if (!set) return;
  b.rawStaticMethod(("set_" + name).c_str(), 2, [set](Args a) {
    FlxColor c = a.empty() ? FlxColor() : runtime::fromDynamic<FlxColor>(a[0]);
    (c.*set)(a.size() > 1 ? runtime::fromDynamic<V>(a[1]) : V());
    // The setter worked on a local copy and its own return value is dropped. The script holds a
    // plain number that can't be changed in place, so it has to take this result.
    return runtime::toDynamic(c);
  });
}

}  // namespace

}  // namespace flixel::util

namespace runtime {
// The cast keeps all 32 bits, so a colour with alpha 128 or more becomes a negative Int: opaque
// white is -1.
Dynamic Convert<flixel::util::FlxColor, void>::to(flixel::util::FlxColor v) {
  return Dynamic(static_cast<int32_t>(v.value()));
}
// Reverses the cast in to(), so -1 is opaque white again.
flixel::util::FlxColor Convert<flixel::util::FlxColor, void>::from(const Dynamic& v) {
  return flixel::util::FlxColor(static_cast<uint32_t>(v.asInt()));
}
}  // namespace runtime

namespace flixel::util {

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  using C = FlxColor;
  // Default arguments are not part of a C++ function pointer, so the trailing defaults are listed
  // again here and must be kept equal to those in the class. Members are wrapped in lambdas that
  // take the colour by value, and the unary plus turns each lambda into a plain function pointer.
  runtime::ClassBuilder<FlxColorClass> b("flixel.util.FlxColor");
  b.staticMethod("fromInt", &C::fromInt)
      .staticMethod("fromRGB", &C::fromRGB, {Dynamic(255)})
      .staticMethod("fromRGBFloat", &C::fromRGBFloat, {Dynamic(1)})
      .staticMethod("fromCMYK", &C::fromCMYK, {Dynamic(1)})
      .staticMethod("fromHSB", &C::fromHSB, {Dynamic(1)})
      .staticMethod("fromHSL", &C::fromHSL, {Dynamic(1)})
      .rawStaticMethod("fromString", 1,
                       [](Args a) {
                         auto c = C::fromString(a.empty() ? std::string() : a[0].toString());
                         // Text that is no colour gives null, which scripts can tell apart from
                         // TRANSPARENT, whose value is 0.
                         return c ? runtime::toDynamic(*c) : Dynamic();
                       })
      .staticMethod("getHSBColorWheel", &C::getHSBColorWheel, {Dynamic(255)})
      .staticMethod("interpolate", &C::interpolate, {Dynamic(0.5)})
      .rawStaticMethod("gradient", 4,
                       [](Args a) {
                         // Guards the index, so arguments left out by the script read as null.
                         auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                         std::function<double(double)> ease;
                         // Without a function in fourth place, ease stays empty and the gradient
                         // is linear.
                         if (runtime::Function* fn = arg(3).asFunction()) {
                           runtime::Ref<runtime::Function> keep(fn);
                           // The Ref is captured by value, so the closure carries its own handle
                           // to the script function.
                           ease = [keep](double t) {
                             Dynamic v(t);
                             // Args points at the local v, which lives until the call has
                             // returned.
                             return keep->call(Args(&v, 1)).asFloat();
                           };
                         }
                         return runtime::toDynamic(C::gradient(runtime::fromDynamic<C>(arg(0)),
                                                               runtime::fromDynamic<C>(arg(1)),
                                                               arg(2).asInt(), ease));
                       })
      .staticMethod("multiply", &C::multiply)
      .staticMethod("add", &C::add)
      .staticMethod("subtract", &C::subtract)
      .staticMethod("getComplementHarmony", +[](C c) { return c.getComplementHarmony(); })
      .staticMethod("getAnalogousHarmony", +[](C c, int32_t t) { return harmonyRecord(c.getAnalogousHarmony(t)); },
                    {Dynamic(30)})
      .staticMethod("getSplitComplementHarmony",
                    +[](C c, int32_t t) { return harmonyRecord(c.getSplitComplementHarmony(t)); }, {Dynamic(30)})
      .staticMethod("getTriadicHarmony", +[](C c) { return triadicRecord(c.getTriadicHarmony()); })
      .staticMethod("to24Bit", +[](C c) { return c.to24Bit(); })
      .staticMethod("toHexString", +[](C c, bool alpha, bool prefix) { return c.toHexString(alpha, prefix); },
                    {Dynamic(true), Dynamic(true)})
      .staticMethod("toWebString", +[](C c) { return c.toWebString(); })
      .staticMethod("getColorInfo", +[](C c) { return c.getColorInfo(); })
      .staticMethod("getDarkened", +[](C c, double f) { return c.getDarkened(f); }, {Dynamic(0.2)})
      .staticMethod("getLightened", +[](C c, double f) { return c.getLightened(f); }, {Dynamic(0.2)})
      .staticMethod("getInverted", +[](C c) { return c.getInverted(); })
      .staticMethod("getThis", +[](C c) { return c; })
      .staticMethod("validate", +[](C) {})
      .staticMethod("setRGB", +[](C c, int32_t r, int32_t g, int32_t bl, int32_t al) { return c.setRGB(r, g, bl, al); },
                    {Dynamic(255)})
      .staticMethod("setRGBFloat",
                    +[](C c, double r, double g, double bl, double al) { return c.setRGBFloat(r, g, bl, al); },
                    {Dynamic(1)})
      .staticMethod("setCMYK",
                    +[](C c, double cy, double m, double y, double k, double al) { return c.setCMYK(cy, m, y, k, al); },
                    {Dynamic(1)})
      .staticMethod("setHSB", +[](C c, double h, double s, double v, double al) { return c.setHSB(h, s, v, al); },
                    {Dynamic(1)})
      .staticMethod("setHSL", +[](C c, double h, double s, double l, double al) { return c.setHSL(h, s, l, al); },
                    {Dynamic(1)})
      .staticMethod("setHueChromaMatch",
                    +[](C c, double h, double ch, double m, double al) { return c.setHueChromaMatch(h, ch, m, al); })
      .staticMethod("maxColor", +[](C c) { return c.maxColor(); })
      .staticMethod("minColor", +[](C c) { return c.minColor(); })
      .staticMethod("boundChannel", &C::boundChannel);
  // The four channels exchange integers of 0..255; the properties after them, up to luminance,
  // exchange fractions, apart from the hue in degrees.
  colorProperty<int32_t>(b, "red", &C::get_red, &C::set_red);
  colorProperty<int32_t>(b, "green", &C::get_green, &C::set_green);
  colorProperty<int32_t>(b, "blue", &C::get_blue, &C::set_blue);
  colorProperty<int32_t>(b, "alpha", &C::get_alpha, &C::set_alpha);
  colorProperty<double>(b, "redFloat", &C::get_redFloat, &C::set_redFloat);
  colorProperty<double>(b, "greenFloat", &C::get_greenFloat, &C::set_greenFloat);
  colorProperty<double>(b, "blueFloat", &C::get_blueFloat, &C::set_blueFloat);
  colorProperty<double>(b, "alphaFloat", &C::get_alphaFloat, &C::set_alphaFloat);
  colorProperty<double>(b, "cyan", &C::get_cyan, &C::set_cyan);
  colorProperty<double>(b, "magenta", &C::get_magenta, &C::set_magenta);
  colorProperty<double>(b, "yellow", &C::get_yellow, &C::set_yellow);
  colorProperty<double>(b, "black", &C::get_black, &C::set_black);
  colorProperty<double>(b, "hue", &C::get_hue, &C::set_hue);
  colorProperty<double>(b, "saturation", &C::get_saturation, &C::set_saturation);
  colorProperty<double>(b, "brightness", &C::get_brightness, &C::set_brightness);
  colorProperty<double>(b, "lightness", &C::get_lightness, &C::set_lightness);
  // Many colours share one luminance, so there is no single colour to set from it, and only the
  // getter is registered.
  colorProperty<double>(b, "luminance", &C::get_luminance, nullptr);
  // Here the property type is the colour itself. Scripts calling set_rgb receive the merged colour
  // with its old alpha, unlike C++ callers, who get their argument back.
  colorProperty<C>(b, "rgb", &C::get_rgb, &C::set_rgb);
}

}  // namespace flixel::util
