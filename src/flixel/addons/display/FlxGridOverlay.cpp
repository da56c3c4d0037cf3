/*
 * Builds checkerboard grids as bitmaps. `create` puts one on a new sprite and `overlay` blends one
 * onto an existing sprite's pixels; both go through `checkedGrid`, which resolves default sizes
 * and rejects impossible ones before `createGrid` paints the cells.
 */
#include "flixel/addons/display/FlxGridOverlay.h"

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::addons::display {

using platform::display::BitmapData;
using runtime::Ref;

namespace {

constexpr const char* kTooSmall =
    "The width and height of a grid cannot be smaller than the cell's width and height!";
constexpr const char* kNoCell = "Grid cell width/height cannot be less or equal to 0";

Ref<BitmapData> checkedGrid(int32_t cellWidth, int32_t cellHeight, int32_t width, int32_t height,
                            bool alternate, uint32_t color1, uint32_t color2) {
  // A size of -1 stands for the game's own size and must be replaced before the checks, or it
  // would be rejected as smaller than a cell.
  if (width == -1) width = FlxG::width;
  if (height == -1) height = FlxG::height;
  if (width < cellWidth || height < cellHeight) throw runtime::Error(kTooSmall);
  if (cellWidth < 1 || cellHeight < 1) throw runtime::Error(kNoCell);
  return FlxGridOverlay::createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
}

}  // namespace

Ref<FlxSprite> FlxGridOverlay::create(int32_t cellWidth, int32_t cellHeight, int32_t width, int32_t height,
                                      bool alternate, uint32_t color1, uint32_t color2) {
  Ref<BitmapData> grid = checkedGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
  auto sprite = runtime::make<FlxSprite>();
  sprite->set_pixels(grid);
  sprite->dirty = true;
  return sprite;
}

FlxSprite* FlxGridOverlay::overlay(FlxSprite* sprite, int32_t cellWidth, int32_t cellHeight, int32_t width,
                                   int32_t height, bool alternate, uint32_t color1, uint32_t color2) {
  // The sizes are checked before the sprite, so a bad grid throws even when the sprite is null.
  Ref<BitmapData> grid = checkedGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
  if (!sprite) return sprite;
  Ref<BitmapData> pixels = sprite->get_pixels();
  // The last argument merges alpha, so translucent cells tint the existing pixels instead of
  // replacing them.
  if (pixels) pixels->copyPixels(*grid, grid->rect(), {0, 0}, nullptr, nullptr, true);
  return sprite;
}

Ref<BitmapData> FlxGridOverlay::createGrid(int32_t cellWidth, int32_t cellHeight, int32_t width,
                                           int32_t height, bool alternate, uint32_t color1, uint32_t color2) {
  // Repeated here because scripts can call this method directly; a cell size of 0 would keep the
  // loops from ever advancing.
  if (cellWidth < 1 || cellHeight < 1) throw runtime::Error(kNoCell);
  auto grid = runtime::make<BitmapData>(width, height, true);
  auto other = [&](uint32_t c) { return c == color1 ? color2 : color1; };
  uint32_t lastColor = color1;
  uint32_t rowColor = color1;
  // 64-bit coordinates, so a grid near the Int limit still ends.
  for (int64_t y = 0; y <= height; y += cellHeight) {
    if (y > 0) {
      // A row of 40 with cells of 10 visits x = 0 to 40, five cells with the last outside the
      // bitmap, and ends on the other colour, so an alternating row needs no change. A row of 30
      // visits four, ends on its starting colour and is switched here.
      if (alternate && lastColor == rowColor) {
        lastColor = other(lastColor);
      } else if (!alternate && lastColor != rowColor) {
        // Without alternation every row goes back to the first row's colour, which gives vertical
        // stripes.
        lastColor = lastColor == color2 ? color1 : color2;
      }
    }
    for (int64_t x = 0; x <= width; x += cellWidth) {
      if (x == 0) rowColor = lastColor;
      grid->fillRect({double(x), double(y), double(cellWidth), double(cellHeight)}, lastColor);
      lastColor = other(lastColor);
    }
  }
  return grid;
}

RUNTIME_REGISTER() {
  using G = FlxGridOverlay;
  using runtime::Dynamic;
  // The colours are cast to a signed 32-bit Int, which keeps their bits. The overlay defaults have
  // an alpha of 0x88, about 53 percent, so the sprite stays visible beneath.
  runtime::ClassBuilder<G>("flixel.addons.display.FlxGridOverlay")
      .staticMethod("create", &G::create,
                    {Dynamic(), Dynamic(), Dynamic(-1), Dynamic(-1), Dynamic(true),
                     Dynamic(int32_t(0xFFE7E6E6)), Dynamic(int32_t(0xFFD9D5D5))})
      .staticMethod("overlay", &G::overlay,
                    {Dynamic(), Dynamic(), Dynamic(), Dynamic(-1), Dynamic(-1), Dynamic(true),
                     Dynamic(int32_t(0x88E7E6E6)), Dynamic(int32_t(0x88D9D5D5))})
      .staticMethod("createGrid", &G::createGrid);
}

}  // namespace flixel::addons::display
