#pragma once
// The engine's logo as a 100 x 100 bitmap, drawn by `FlxAssets.drawLogo`.
// The requested size is ignored: the picture always has its own size.

#include "platform/display/BitmapData.h"

namespace flixel::system {

class GraphicLogo : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicLogo)
 public:
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::system
