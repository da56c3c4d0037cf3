#pragma once
// The on-screen game-pad atlas, 399 x 183 pixels, drawn by code: the stick's
// base and thumb as discs and nine buttons as rounded plates with a mark.
// The requested size is ignored.

#include "platform/display/BitmapData.h"

namespace flixel::system {

class GraphicVirtualInput : public platform::display::BitmapData {
  RUNTIME_OBJECT(GraphicVirtualInput)
 public:
  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace flixel::system
