#pragma once
// The circle transition tile sheet as a bitmap class: 544 x 32, seventeen
// frames; the requested size is ignored.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::addons::transition {

class GraphicTransTileCircle : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicTransTileCircle)
 public:
  static const std::string resourceName;
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::addons::transition
