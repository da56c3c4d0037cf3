#include "flixel/system/_FlxPreloader/GraphicLogoCorners.h"

#include <algorithm>
#include <cmath>

#include "runtime/Bind.h"

namespace flixel::system::_FlxPreloader {

void GraphicLogoCorners::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(64, 64, transparent, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distance from the centre in the square's own units: 0 in the
      // middle, 1 at the edge midpoints, about 1.41 in the corners.
      double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32.0;
      double a = std::clamp((d - 0.55) / 0.9, 0.0, 1.0);
      setPixel32(x, y, uint32_t(std::lround(a * 255)) << 24);
    }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<GraphicLogoCorners>("flixel.system._FlxPreloader.GraphicLogoCorners")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)});
}

}  // namespace flixel::system::_FlxPreloader
