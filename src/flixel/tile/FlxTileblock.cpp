/*
 * Paints a block's bitmap once, so that later drawing needs no work per tile. Construction makes a
 * transparent bitmap and switches off updating and movement. loadTiles cuts a sheet into frames
 * and passes them to loadFrames, which fits the block to whole tiles and stamps random frames into
 * it. Both loadFrames and setTile use the helper sprite tileSprite as their brush, so tiles must
 * be loaded before a single one can be set.
 */
#include "flixel/tile/FlxTileblock.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::tile {

using runtime::Dynamic;
using runtime::Ref;

void FlxTileblock::construct(int32_t x_, int32_t y_, int32_t width_, int32_t height_) {
  FlxSprite::construct(x_, y_);
  // The last argument asks for a bitmap of its own, since stamping into a shared one would change
  // other sprites too.
  makeGraphic(std::max(width_, 1), std::max(height_, 1), 0, true);
  // Must follow makeGraphic, which sizes the box to the bitmap: a width of 0 gets a one-pixel
  // bitmap and then its box of 0 back.
  if (width_ < 1) set_width(width_);
  if (height_ < 1) set_height(height_);
  set_active(false);
  set_immovable(true);
  set_moves(false);
}

FlxTileblock* FlxTileblock::loadTiles(const Dynamic& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                      int32_t empties) {
  if (tileGraphic.isNull()) return this;
  Ref<graphics::FlxGraphic> sheet = FlxG::bitmap->add(tileGraphic);
  if (!sheet) return this;
  if (tileWidth == 0) tileWidth = std::min(sheet->width, sheet->height);
  // Uses the width settled just above. A 128 by 16 sheet gives 16 by 16 tiles by default, but a
  // requested width of 8 gives a height of 8.
  if (tileHeight == 0) tileHeight = std::min(sheet->height, tileWidth);
  math::FlxPoint tileSize = math::FlxPoint::get(tileWidth, tileHeight);
  Ref<graphics::frames::FlxTileFrames> tiles = graphics::frames::FlxTileFrames::fromGraphic(sheet, tileSize);
  // The pooled point is returned only after the sheet has been cut with it.
  tileSize->put();
  return loadFrames(tiles, empties);
}

FlxTileblock* FlxTileblock::loadFrames(Ref<graphics::frames::FlxFramesCollection> tileFrames,
                                       int32_t empties) {
  if (!tileFrames) return this;
  // The brush is kept between loads, and a later load only swaps its frames.
  if (!tileSprite) tileSprite = runtime::make<FlxSprite>();
  tileSprite->set_frames(tileFrames);
  const int32_t spriteWidth = runtime::num::floatToInt(tileSprite->get_width());
  const int32_t spriteHeight = runtime::num::floatToInt(tileSprite->get_height());
  // The sizes are divisors below, so zero has to stop here.
  if (spriteWidth <= 0 || spriteHeight <= 0)
    throw runtime::Error("FlxTileblock: tiles of " + std::to_string(spriteWidth) + "x" +
                         std::to_string(spriteHeight) + " pixels cannot fill a block");
  const int32_t total = tileSprite->get_numFrames() + empties;

  bool regen = false;
  if (std::fmod(get_width(), spriteWidth) != 0) {
    // Rounds up to whole tiles: a width of 100 with 16-pixel tiles gives 7.25, cut to 7, hence
    // 112.
    set_width(runtime::num::floatToInt(get_width() / spriteWidth + 1) * double(spriteWidth));
    regen = true;
  }
  if (std::fmod(get_height(), spriteHeight) != 0) {
    set_height(runtime::num::floatToInt(get_height() / spriteHeight + 1) * double(spriteHeight));
    regen = true;
  }
  // Either branch leaves a transparent bitmap, so tiles of an earlier load do not show through
  // empty cells.
  if (regen)
    makeGraphic(runtime::num::floatToInt(get_width()), runtime::num::floatToInt(get_height()), 0, true);
  else
    util::FlxSpriteUtil::fill(this, 0);

  const int32_t columns = runtime::num::floatToInt(get_width() / spriteWidth);
  const int32_t rows = runtime::num::floatToInt(get_height() / spriteHeight);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      // With 4 frames and 1 empty the total is 5, so draws up to 0.2 leave the cell blank, about
      // one cell in five.
      if (FlxG::random->randomFloat() * total <= empties) continue;
      tileSprite->animation->randomFrame();
      tileSprite->drawFrame();
      stamp(tileSprite.get(), column * spriteWidth, row * spriteHeight);
    }
  }
  dirty = true;
  return this;
}

void FlxTileblock::setTile(int32_t x_, int32_t y_, int32_t frameIndex) {
  if (!tileSprite) {
    FlxG::log->warn(Dynamic("FlxTileblock.setTile: load tiles before setting one"));
    return;
  }
  tileSprite->animation->set_frameIndex(frameIndex);
  // Column 2 and row 1 of 16-pixel tiles land at pixel 32, 16.
  stamp(tileSprite.get(), x_ * runtime::num::floatToInt(tileSprite->get_width()),
        y_ * runtime::num::floatToInt(tileSprite->get_height()));
  dirty = true;
}

void FlxTileblock::destroy() {
  tileSprite = util::FlxDestroyUtil::destroy(tileSprite);
  FlxSprite::destroy();
}

RUNTIME_REGISTER() {
  using T = FlxTileblock;
  // The defaults repeat those in the header for script callers, so both must be changed together.
  runtime::ClassBuilder<T>("flixel.tile.FlxTileblock", "flixel.FlxSprite")
      .constructor<int32_t, int32_t, int32_t, int32_t>({Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)})
      .field("tileSprite", &T::tileSprite)
      .method("loadTiles", &T::loadTiles, {Dynamic(0), Dynamic(0), Dynamic(0)})
      .method("loadFrames", &T::loadFrames, {Dynamic(0)})
      .method("setTile", &T::setTile)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::tile
