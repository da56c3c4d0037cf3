#pragma once
// The diagonal fade's edge as a bitmap class: 318 x 128 white, opaque on
// the left, fading across a band whose left edge moves one pixel left per
// row, from x = 255 in the top row to x = 128 in the bottom one; the
// requested size is ignored.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::addons::transition::_TransitionFade {

class GraphicDiagonalGradient : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicDiagonalGradient)
 public:
  static const std::string resourceName;
  // The asset path the fade loads the same picture by.
  static const std::string assetPath;
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::addons::transition::_TransitionFade
