#pragma once
// Checkerboard grids: as a new sprite, painted over an existing sprite's
// pixels, or as a bare bitmap. Cells along the right and bottom edges are
// clipped by the bitmap.

#include <cstdint>

#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace flixel {
class FlxSprite;
}

namespace flixel::addons::display {

class FlxGridOverlay : public runtime::Object {
  RUNTIME_OBJECT(FlxGridOverlay)
 public:
  // A width or height of -1 is the game's. Both throw a text when the grid
  // is smaller than one cell or a cell side is below 1.
  static runtime::Ref<FlxSprite> create(int32_t cellWidth, int32_t cellHeight, int32_t width = -1,
                                        int32_t height = -1, bool alternate = true,
                                        uint32_t color1 = 0xFFE7E6E6, uint32_t color2 = 0xFFD9D5D5);
  static FlxSprite* overlay(FlxSprite* sprite, int32_t cellWidth, int32_t cellHeight, int32_t width = -1,
                            int32_t height = -1, bool alternate = true, uint32_t color1 = 0x88E7E6E6,
                            uint32_t color2 = 0x88D9D5D5);
  // Throws for a cell side below 1, whose loops would never end.
  static runtime::Ref<platform::display::BitmapData> createGrid(int32_t cellWidth, int32_t cellHeight,
                                                                int32_t width, int32_t height, bool alternate,
                                                                uint32_t color1, uint32_t color2);
};

}  // namespace flixel::addons::display
