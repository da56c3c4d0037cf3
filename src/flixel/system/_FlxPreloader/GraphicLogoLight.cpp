/*
 * Paints a round glow in one pass, giving a fixed colour an alpha worked out from each pixel's
 * distance to the centre.
 */
#include "flixel/system/_FlxPreloader/GraphicLogoLight.h"

#include <algorithm>
#include <cmath>

#include "runtime/Bind.h"

namespace flixel::system::_FlxPreloader {

void GraphicLogoLight::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(64, 64, transparent, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 30.0;
      double a = std::clamp(1 - d, 0.0, 1.0);
      // Squaring softens the rim: at d = 0.5, a is 0.5 and the alpha is 63.75, rounded to 64.
      setPixel32(x, y, (uint32_t(std::lround(a * a * 255)) << 24) | 0x006EA1u);
    }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<GraphicLogoLight>("flixel.system._FlxPreloader.GraphicLogoLight")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)});
}

}  // namespace flixel::system::_FlxPreloader
