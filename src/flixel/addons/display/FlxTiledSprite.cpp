/*
 * Fills a rectangle with a repeated or single copy of a graphic and rebuilds the drawing data only
 * when needed. Setters set `regen` on a change; draw() calls regenGraphic(), which takes the blit
 * or the vertex path and clears the flag. Both paths get the visible region from getDrawRect(),
 * which combines size, scroll, repeat flags and clip rectangle, and both clear `graphicVisible`
 * when nothing is left to show. Writing a field directly skips the flag, so the old picture stays
 * until something else sets it.
 */
#include "flixel/addons/display/FlxTiledSprite.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::display {

using math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// The engine's bound: below the minimum gives the minimum, then above the
// maximum gives the maximum.
double bound(double value, double min, double max) {
  // The order matters when max is below min: the maximum wins. For example bound(5, 10, 8) raises
  // 5 to 10 and then returns 8.
  const double lower = value < min ? min : value;
  return lower > max ? max : lower;
}

}  // namespace

FlxTiledSprite::FlxTiledSprite() = default;
FlxTiledSprite::~FlxTiledSprite() = default;

void FlxTiledSprite::construct(const Dynamic& source, double w, double h, bool newRepeatX, bool newRepeatY) {
  regen = true;
  graphicVisible = true;
  scrollX = scrollY = 0;
  repeatX = repeatY = true;
  FlxStrip::construct(0, 0);
  // Lets the strip's texture wrap, which the coordinates outside 0..1 computed in
  // updateVerticesData depend on.
  repeat = true;
  // Two triangles, 0-1-2 and 2-3-0, over corners listed clockwise from the top left.
  // updateVerticesData keeps that corner order, so the indices never need rebuilding.
  indices = {0, 1, 2, 2, 3, 0};
  uvtData = {0, 0, 1, 0, 1, 1, 0, 1};
  vertices = {0, 0, w, 0, w, h, 0, h};
  set_width(w);
  set_height(h);
  set_repeatX(newRepeatX);
  set_repeatY(newRepeatY);
  // Loaded last, once size and repeat flags are set. Without a source the sprite stays stale until
  // a graphic arrives.
  if (!source.isNull()) loadGraphic(source);
}

void FlxTiledSprite::destroy() {
  if (renderSprite) renderSprite->destroy();
  renderSprite = nullptr;
  FlxStrip::destroy();
}

// The false asks the bitmap cache for a shared graphic, whatever the caller passed as `unique`.
FlxSprite* FlxTiledSprite::loadGraphic(const Dynamic& source, bool, int32_t, int32_t, bool, Key) {
  set_graphic(FlxG::bitmap->add(source, false));
  return this;
}

FlxTiledSprite* FlxTiledSprite::loadFrame(FlxFrame* source) {
  set_graphic(graphics::FlxGraphic::fromFrame(source));
  return this;
}

// ---------------------------------------------------------------- setters

double FlxTiledSprite::set_width(double value) {
  // The rejected value is returned although the stored width is unchanged, so the return value is
  // not proof of the new size.
  if (value <= 0) return value;
  // Compared before the base setter runs, because afterwards the old width is gone.
  if (value != width) regen = true;
  return FlxStrip::set_width(value);
}

double FlxTiledSprite::set_height(double value) {
  if (value <= 0) return value;
  if (value != height) regen = true;
  return FlxStrip::set_height(value);
}

Ref<graphics::FlxGraphic> FlxTiledSprite::set_graphic(Ref<graphics::FlxGraphic> value) {
  if (graphic != value) regen = true;
  return FlxStrip::set_graphic(std::move(value));
}

Ref<FlxRect> FlxTiledSprite::set_clipRect(Ref<FlxRect> rect) {
  // Set even for the same rectangle, whose fields may have been edited in place. Such an edit
  // alone does not mark the data stale; assign the rectangle again to show it.
  regen = true;
  clipRect = rect;
  return rect;
}

double FlxTiledSprite::set_scrollX(double value) {
  if (value != scrollX) regen = true;
  return scrollX = value;
}

double FlxTiledSprite::set_scrollY(double value) {
  if (value != scrollY) regen = true;
  return scrollY = value;
}

bool FlxTiledSprite::set_repeatX(bool value) {
  if (value != repeatX) regen = true;
  return repeatX = value;
}

bool FlxTiledSprite::set_repeatY(bool value) {
  if (value != repeatY) regen = true;
  return repeatY = value;
}

// ---------------------------------------------------------------- drawing

Ref<FlxRect> FlxTiledSprite::getDrawRect(Ref<FlxRect> result) {
  // Without a rectangle from the caller one is taken from the pool, and the caller should put() it
  // back when done.
  if (!result) result = FlxRect::get();
  double sourceWidth = 0, sourceHeight = 0;
  if (FlxG::renderBlit) {
    if (graphic && graphic->bitmap) {
      sourceWidth = graphic->bitmap->width();
      sourceHeight = graphic->bitmap->height();
    }
  } else if (graphic) {
    auto image = graphic->get_imageFrame();
    if (auto whole = image ? image->get_frame() : nullptr) {
      sourceWidth = whole->sourceSize->x;
      sourceHeight = whole->sourceSize->y;
    }
  }
  // Finds the start and end of the region along one axis. Repeating, the pattern covers the whole
  // size: size 100 with a clip at 20 of length 30 gives 20 and 50. Not repeating, only one copy
  // shows: source 50, scroll -10, size 100 and no clip give 0 and 40. The last bound keeps the end
  // inside the sprite.
  auto along = [](bool repeats, double scroll, double clipPos, double clipSize, bool clipped, double source,
                  double size, double& from, double& to) {
    from = repeats ? 0 : scroll;
    if (clipped) from += clipPos;
    from = bound(from, 0, size);
    to = repeats ? from + size : source + scroll;
    if (clipped) to = bound(to, clipPos, clipPos + clipSize);
    to = bound(to, 0, size);
  };
  const bool clipped = bool(clipRect);
  double left, right, top, bottom;
  along(repeatX, scrollX, clipped ? clipRect->x : 0, clipped ? clipRect->width : 0, clipped, sourceWidth,
        width, left, right);
  along(repeatY, scrollY, clipped ? clipRect->y : 0, clipped ? clipRect->height : 0, clipped, sourceHeight,
        height, top, bottom);
  result->set(left, top, right, bottom);
  return result;
}

void FlxTiledSprite::regenGraphic() {
  // With no graphic the flag stays set, so the data is built on the first draw after one is
  // loaded.
  if (!regen || !graphic) return;
  if (FlxG::renderBlit) {
    updateRenderSprite();
  } else {
    updateVerticesData();
  }
  regen = false;
}

void FlxTiledSprite::updateVerticesData() {
  if (!graphic) return;
  graphicVisible = true;
  Ref<FlxRect> r = getDrawRect();
  const double left = r->x, top = r->y, right = r->width, bottom = r->height;
  r->put();
  // These are edges, not extents. An edge at 0 means the copy has scrolled off to the left or top:
  // unrepeated, source 50 and scrollX -60 end at -10, bounded to 0.
  if (right * bottom == 0) {
    graphicVisible = false;
    return;
  }
  auto image = graphic->get_imageFrame();
  auto whole = image ? image->get_frame() : nullptr;
  if (!whole) return;
  const double sw = whole->sourceSize->x, sh = whole->sourceSize->y;
  // Texture coordinates are measured from the scrolled origin of the pattern in units of one
  // source size. With source 50, scrollX -10, left 0 and right 40, u runs from 0.2 to 1. A
  // repeating width of 100 without scroll runs from 0 to 2, which is two copies.
  const double uLeft = (left - scrollX) / sw;
  const double vTop = (top - scrollY) / sh;
  const double uRight = uLeft + (right - left) / sw;
  const double vBottom = vTop + (bottom - top) / sh;
  vertices = {left, top, right, top, right, bottom, left, bottom};
  uvtData = {uLeft, vTop, uRight, vTop, uRight, vBottom, uLeft, vBottom};
}

void FlxTiledSprite::updateRenderSprite() {
  graphicVisible = true;
  if (!renderSprite) renderSprite = runtime::make<FlxSprite>(0, 0);
  Ref<FlxRect> r = getDrawRect();
  const int32_t left = int32_t(r->x), top = int32_t(r->y), right = int32_t(r->width),
                bottom = int32_t(r->height);
  r->put();
  if (right * bottom == 0) {
    graphicVisible = false;
    return;
  }
  if (renderSprite->get_width() != right || renderSprite->get_height() != bottom) {
    // makeGraphic gets a unique bitmap, so painting here cannot alter a cached one. When the size
    // already fits, the old pixels are wiped instead, or the new pattern would be blended over
    // them.
    renderSprite->makeGraphic(right, bottom, 0, true);
  } else if (auto pixels = renderSprite->get_pixels()) {
    pixels->fillRect(pixels->rect(), 0);
  }
  using util::FlxSpriteUtil;
  platform::display::Graphics& gfx = *FlxSpriteUtil::flashGfx;
  // The graphics object is shared by all users of FlxSpriteUtil, so it is cleared before use and
  // again after, leaving no shape behind for the next one.
  gfx.clear();
  if (scrollX != 0 || scrollY != 0) {
    _matrix->identity();
    // Rounds the scroll to whole pixels, halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
    _matrix->translate(std::floor(scrollX + 0.5), std::floor(scrollY + 0.5));
    gfx.beginBitmapFill(graphic->bitmap, _matrix.get());
  } else {
    gfx.beginBitmapFill(graphic->bitmap);
  }
  gfx.drawRect(left, top, right, bottom);
  if (auto pixels = renderSprite->get_pixels())
    pixels->draw(*FlxSpriteUtil::flashGfxSprite, nullptr, &colorTransform);
  gfx.clear();
  // The bitmap was changed behind the sprite's back, so it has to be told to refresh what it draws
  // from.
  renderSprite->dirty = true;
}

void FlxTiledSprite::draw() {
  regenGraphic();
  if (!graphicVisible) return;
  if (FlxG::renderBlit) {
    if (!renderSprite) return;
    // Position, scroll factor and cameras can change without setting `regen`, so they are copied
    // to the inner sprite on each draw.
    renderSprite->set_x(x);
    renderSprite->set_y(y);
    renderSprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
    renderSprite->set_cameras(getCamerasLegacy());
    renderSprite->draw();
  } else {
    FlxStrip::draw();
  }
}

// -------------------------------------------------------------- registry

RUNTIME_REGISTER() {
  using T = FlxTiledSprite;
  // Fields registered with a setter let a script's write mark the data stale. `regen` has none, so
  // a script can set it to force a rebuild.
  runtime::ClassBuilder<T>("flixel.addons.display.FlxTiledSprite", "flixel.FlxStrip")
      .constructor<Dynamic, double, double, bool, bool>(
          {Dynamic(), Dynamic(0), Dynamic(0), Dynamic(true), Dynamic(true)})
      .field("scrollX", &T::scrollX)
      .setter("scrollX", &T::set_scrollX)
      .field("scrollY", &T::scrollY)
      .setter("scrollY", &T::set_scrollY)
      .field("repeatX", &T::repeatX)
      .setter("repeatX", &T::set_repeatX)
      .field("repeatY", &T::repeatY)
      .setter("repeatY", &T::set_repeatY)
      .field("renderSprite", &T::renderSprite)
      .field("regen", &T::regen)
      .field("graphicVisible", &T::graphicVisible)
      .method("loadFrame", &T::loadFrame)
      .method("regenGraphic", &T::regenGraphic)
      .method("updateVerticesData", &T::updateVerticesData)
      .method("updateRenderSprite", &T::updateRenderSprite)
      .method("getDrawRect", &T::getDrawRect, {Dynamic()});
}

}  // namespace flixel::addons::display
