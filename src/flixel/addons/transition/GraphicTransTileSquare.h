#pragma once
// The square transition tile sheet as a bitmap class: 544 x 32, seventeen
// frames; the requested size is ignored.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::addons::transition {

class GraphicTransTileSquare : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicTransTileSquare)
 public:
  static const std::string resourceName;
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::addons::transition
