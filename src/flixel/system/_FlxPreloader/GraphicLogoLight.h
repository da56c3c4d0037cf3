#pragma once
// The loading screen's glow: a 64 x 64 disc of 0x006EA1 whose opacity rises
// towards the centre and is zero near the edges. Drawn by code; the
// requested size is ignored.

#include "platform/display/BitmapData.h"

namespace flixel::system::_FlxPreloader {

class GraphicLogoLight : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicLogoLight)
 public:
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::system::_FlxPreloader
