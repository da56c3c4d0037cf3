/*
 * Makes, mixes and lists colours as signed 32-bit integers with alpha in the top byte. The RGB,
 * float and CMYK makers bring each channel into 0..255 and then pack the four bytes, while text,
 * HSB, wheel and gradient requests go to FlxColor and have their results converted back. No state
 * is kept between calls apart from the named constants, which scripts read through the registered
 * statics.
 */
#include "tempra/data/scripts/HScriptColor.h"

#include <algorithm>
#include <cmath>

#include "flixel/util/FlxColor.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/StaticsBuilder.h"

namespace tempra::data::scripts {

using flixel::util::FlxColor;
using runtime::Dynamic;

namespace {

// NaN reads as 0.
int32_t limit(double channel) { return std::clamp(runtime::num::checkedInt(channel), 0, 255); }
// Nearest integer, halves up.
int32_t rounded(double fraction) { return limit(std::floor(fraction * 255 + 0.5)); }

// Does no masking: each argument must already lie in 0..255, or its bits would spill into the
// neighbouring channels. The unsigned casts let an alpha of 128 or more reach the top bit without
// a signed shift. For example, 255, 255, 165, 0 packs to 0xFFFFA500.
int32_t pack(int32_t a, int32_t r, int32_t g, int32_t b) {
  return static_cast<int32_t>((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
}

// The unsigned cast makes the shift bring in zeros, so alpha reads as 0..255 even though an opaque
// colour is a negative integer.
int32_t channel(int32_t color, int shift) { return (static_cast<uint32_t>(color) >> shift) & 0xFF; }

// Stores plain integers in the array, the same form the other methods take and return, so an
// element can be passed straight back to them.
runtime::Ref<runtime::Array> colours(const std::vector<FlxColor>& list) {
  auto out = runtime::makeArray();
  out->items.reserve(list.size());
  for (FlxColor c : list) out->items.emplace_back(static_cast<int32_t>(c.value()));
  return out;
}

}  // namespace

// Opaque colours are negative as signed integers: this one is -16777216. Compare them for
// equality, not by size.
Dynamic HScriptColor::BLACK = Dynamic(int32_t(0xFF000000u));
Dynamic HScriptColor::BLUE = Dynamic(int32_t(0xFF0000FFu));
Dynamic HScriptColor::CYAN = Dynamic(int32_t(0xFF00FFFFu));
Dynamic HScriptColor::GRAY = Dynamic(int32_t(0xFF808080u));
// Half-strength green; the full 0x00FF00 is LIME.
Dynamic HScriptColor::GREEN = Dynamic(int32_t(0xFF008000u));
Dynamic HScriptColor::LIME = Dynamic(int32_t(0xFF00FF00u));
Dynamic HScriptColor::MAGENTA = Dynamic(int32_t(0xFFFF00FFu));
Dynamic HScriptColor::ORANGE = Dynamic(int32_t(0xFFFFA500u));
Dynamic HScriptColor::PINK = Dynamic(int32_t(0xFFFFC0CBu));
Dynamic HScriptColor::PURPLE = Dynamic(int32_t(0xFF800080u));
Dynamic HScriptColor::RED = Dynamic(int32_t(0xFFFF0000u));
Dynamic HScriptColor::TRANSPARENT = Dynamic(int32_t(0));
Dynamic HScriptColor::WHITE = Dynamic(int32_t(0xFFFFFFFFu));
Dynamic HScriptColor::YELLOW = Dynamic(int32_t(0xFFFFFF00u));

// The failure value 0 equals TRANSPARENT.
int32_t HScriptColor::fromString(const std::string& text) {
  const std::optional<FlxColor> read = FlxColor::fromString(text);
  return read ? static_cast<int32_t>(read->value()) : 0;
}

int32_t HScriptColor::interpolate(int32_t color1, int32_t color2, double factor) {
  auto mix = [&](int shift) {
    const double a = channel(color1, shift), b = channel(color2, shift);
    // Halfway from 255 to 0 gives 127.5, which becomes 127. A factor outside 0..1 extrapolates
    // before the limit applies: from 100 to 200 with factor 2 gives 300, stored as 255.
    return limit(std::trunc((b - a) * factor + a));
  };
  return pack(mix(24), mix(16), mix(8), mix(0));
}

int32_t HScriptColor::fromInt(int32_t value) { return static_cast<int32_t>(FlxColor::fromInt(value).value()); }

// Alpha comes last here but first in pack. Out-of-range channels are clamped, not wrapped: 300
// becomes 255 and -5 becomes 0.
int32_t HScriptColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return pack(limit(alpha), limit(red), limit(green), limit(blue));
}

// Rounds where interpolate truncates: 0.5 gives 128, not 127.
int32_t HScriptColor::fromRGBFloat(double red, double green, double blue, double alpha) {
  return pack(rounded(alpha), rounded(red), rounded(green), rounded(blue));
}

// Each ink removes its share of one light channel, and black scales all three. Cyan 0, magenta
// 0.5, yellow 1 and black 0.2 give red 204, green 102 and blue 0.
int32_t HScriptColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  return pack(rounded(alpha), rounded((1 - cyan) * (1 - black)), rounded((1 - magenta) * (1 - black)),
              rounded((1 - yellow) * (1 - black)));
}

int32_t HScriptColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
  return static_cast<int32_t>(FlxColor::fromHSB(hue, saturation, brightness, alpha).value());
}

runtime::Ref<runtime::Array> HScriptColor::getHSBColorWheel(int32_t alpha) {
  return colours(FlxColor::getHSBColorWheel(alpha));
}

runtime::Ref<runtime::Array> HScriptColor::gradient(int32_t color1, int32_t color2, int32_t steps,
                                                    const Dynamic& ease) {
  // Stays empty when ease is not a function, and the empty function is what gradient then
  // receives.
  std::function<double(double)> shape;
  if (runtime::Reflect::isFunction(ease))
    shape = [ease](double t) {
      const Dynamic arg[] = {Dynamic(t)};
      return runtime::Reflect::callMethod(Dynamic(), ease, runtime::Args(arg, 1)).asFloat();
    };
  return colours(FlxColor::gradient(FlxColor(static_cast<uint32_t>(color1)), FlxColor(static_cast<uint32_t>(color2)),
                                    steps, shape));
}

RUNTIME_REGISTER() {
  using C = HScriptColor;
  const Dynamic none;
  // Function pointers carry no C++ default arguments, so the defaults are listed again here and
  // must be kept in step with the header.
  runtime::StaticsBuilder("tempra.data.scripts.HScriptColor")
      .staticField("BLACK", &C::BLACK)
      .staticField("BLUE", &C::BLUE)
      .staticField("CYAN", &C::CYAN)
      .staticField("GRAY", &C::GRAY)
      .staticField("GREEN", &C::GREEN)
      .staticField("LIME", &C::LIME)
      .staticField("MAGENTA", &C::MAGENTA)
      .staticField("ORANGE", &C::ORANGE)
      .staticField("PINK", &C::PINK)
      .staticField("PURPLE", &C::PURPLE)
      .staticField("RED", &C::RED)
      .staticField("TRANSPARENT", &C::TRANSPARENT)
      .staticField("WHITE", &C::WHITE)
      .staticField("YELLOW", &C::YELLOW)
      .staticMethod("fromString", &C::fromString)
      .staticMethod("interpolate", &C::interpolate, {Dynamic(0.5)})
      .staticMethod("fromInt", &C::fromInt)
      .staticMethod("fromRGB", &C::fromRGB, {Dynamic(255)})
      .staticMethod("fromRGBFloat", &C::fromRGBFloat, {Dynamic(1)})
      .staticMethod("fromCMYK", &C::fromCMYK, {Dynamic(1)})
      .staticMethod("fromHSB", &C::fromHSB, {Dynamic(1)})
      .staticMethod("getHSBColorWheel", &C::getHSBColorWheel, {Dynamic(255)})
      .staticMethod("gradient", &C::gradient, {none});
}

}  // namespace tempra::data::scripts
