#pragma once
// What scripts see as "FlxColor": the engine's colour type has no class at
// run time, so its constants and constructors are offered here as statics
// on plain 32-bit ARGB integers.

#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace tempra::data::scripts {

class HScriptColor {
 public:
  static runtime::Dynamic BLACK, BLUE, CYAN, GRAY, GREEN, LIME, MAGENTA, ORANGE, PINK, PURPLE, RED, TRANSPARENT,
      WHITE, YELLOW;

  // 0 for a text that names no colour.
  static int32_t fromString(const std::string& text);
  // Per channel, truncated toward zero and limited to 0..255.
  static int32_t interpolate(int32_t color1, int32_t color2, double factor = 0.5);
  static int32_t fromInt(int32_t value);
  static int32_t fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  static int32_t fromRGBFloat(double red, double green, double blue, double alpha = 1);
  static int32_t fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  static int32_t fromHSB(double hue, double saturation, double brightness, double alpha = 1);
  static runtime::Ref<runtime::Array> getHSBColorWheel(int32_t alpha = 255);
  static runtime::Ref<runtime::Array> gradient(int32_t color1, int32_t color2, int32_t steps,
                                               const runtime::Dynamic& ease = {});
};

}  // namespace tempra::data::scripts
