#pragma once
// The loading screen's vignette: 64 x 64 black, clear in the middle and
// more opaque towards the edges, most of all in the corners. Drawn by code;
// the requested size is ignored.

#include "platform/display/BitmapData.h"

namespace flixel::system::_FlxPreloader {

class GraphicLogoCorners : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicLogoCorners)
 public:
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::system::_FlxPreloader
