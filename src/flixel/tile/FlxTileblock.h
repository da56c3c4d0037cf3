#pragma once
// A solid, static block: a sprite whose own bitmap is painted once with
// tiles drawn at random from a tile sheet, leaving a chosen share of cells
// empty. It collides like any immovable object and never moves; the
// engine's camera walls are tile blocks.

#include <cstdint>

#include "flixel/FlxSprite.h"

namespace flixel::tile {

class FlxTileblock : public FlxSprite {
  RUNTIME_OBJECT(FlxTileblock)
 public:
  // A transparent block. A size below one pixel keeps its box, over a
  // one-pixel graphic, since a bitmap needs at least one pixel.
  void construct(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
  // The sheet is cut into tiles of the given size; a size of 0 takes the
  // sheet's shorter side. Nothing happens without a sheet.
  FlxTileblock* loadTiles(const runtime::Dynamic& tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                          int32_t empties = 0);
  // Grows the block to whole tiles and paints every cell with a random
  // tile, or leaves it empty with probability empties / (frames + empties).
  FlxTileblock* loadFrames(runtime::Ref<graphics::frames::FlxFramesCollection> tileFrames,
                           int32_t empties = 0);
  // Stamps one frame over the cell at tile column `x`, row `y`.
  void setTile(int32_t x, int32_t y, int32_t frameIndex);
  void destroy() override;

  runtime::Ref<FlxSprite> tileSprite;
};

}  // namespace flixel::tile
