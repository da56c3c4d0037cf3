/*
 * `apply` has the outline built in `_pixels` when `dirty` is set, then lays the image over it and
 * returns a copy. The settings are plain fields, so whoever changes one must also set `dirty` for
 * the outline to follow. In the two stamping modes `_matrix` is a pen that `drawBorder` moves
 * relative to its last place, which makes the order of the stamps part of the result.
 */
#include "flixel/addons/effects/chainable/FlxOutlineEffect.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using platform::display::BitmapData;
using runtime::Ref;

FlxOutlineEffect::FlxOutlineEffect() = default;
FlxOutlineEffect::~FlxOutlineEffect() = default;

void FlxOutlineEffect::construct(FlxOutlineMode mode_, uint32_t color_, int32_t thickness_,
                                 int32_t threshold_, double quality_) {
  _matrix = {};
  _flashPoint = {};
  dirty = true;
  offset = math::FlxPoint::get(0, 0);
  active = true;
  mode = mode_;
  color = color_;
  thickness = thickness_;
  threshold = threshold_;
  quality = quality_;
}

void FlxOutlineEffect::destroy() {
  if (_pixels) _pixels->dispose();
  _pixels = nullptr;
  if (_borderPixels) _borderPixels->dispose();
  _borderPixels = nullptr;
  _flashPoint = {};
  _matrix = {};
  if (offset) offset->put();
  offset = nullptr;
}

void FlxOutlineEffect::update(double) {}

void FlxOutlineEffect::rebuild(BitmapData& source) {
  const int t = margin();
  const int w = source.width(), h = source.height();
  // A bitmap that is large enough is kept even if the image has shrunk, so the result can be
  // larger than image plus margins.
  if (_pixels && _pixels->width() >= w + 2 * t && _pixels->height() >= h + 2 * t) {
    _pixels->fillRect(_pixels->rect(), color);
  } else {
    if (_pixels) _pixels->dispose();
    _pixels = runtime::make<BitmapData>(w + 2 * t, h + 2 * t, true, color);
  }
  if (mode == FlxOutlineMode::PIXEL_BY_PIXEL) {
    drawPixelByPixel(&source);
  } else {
    prepareWorkBitmap(_borderPixels, w, h);
    _flashPoint = {0, 0};
    // The colour where the image is opaque: its shape in one colour.
    _borderPixels->copyPixels(*_pixels, _pixels->rect(), _flashPoint, &source, &_flashPoint, true);
    // The solid colour has served as paint for the silhouette and must go, or the whole rectangle
    // would stay filled.
    _pixels->fillRect(_pixels->rect(), 0);
    _matrix.identity();
    _matrix.translate(t, t);
    // `quality` sets how many rings are stamped: a margin of 4 at 0.5 gives 2 steps, at distances
    // 2 and 4. At least one step remains, even for a margin of 0.
    const int32_t steps = int32_t(std::max(1.0, t * quality));
    if (mode == FlxOutlineMode::FAST) {
      drawFast(steps);
    } else {
      drawNormal(steps);
    }
  }
  dirty = false;
}

Ref<BitmapData> FlxOutlineEffect::apply(Ref<BitmapData> bitmapData) {
  if (!bitmapData) return bitmapData;
  if (dirty) rebuild(*bitmapData);
  if (!_pixels) return bitmapData;
  const int t = margin();
  offset->set(-t, -t);
  // The image sits inside the margin and the offset takes the margin back: a 20x10 image with
  // thickness 3 needs 26x16 pixels, is drawn at (3, 3) and shifted by (-3, -3).
  _flashPoint = {double(t), double(t)};
  _pixels->copyPixels(*bitmapData, bitmapData->rect(), _flashPoint, nullptr, nullptr, true);
  bitmapData->dispose();
  return _pixels->clone();
}

// `x` and `y` count from the previous stamp, not from the centre. An override has to move
// `_matrix` likewise, since both walks rely on it to get back to the centre.
void FlxOutlineEffect::drawBorder(double x, double y) {
  _matrix.translate(x, y);
  if (_pixels && _borderPixels) _pixels->draw(*_borderPixels, &_matrix);
}

// From the centre each step visits (-d, -d), (d, -d), (d, d) and (-d, d); the closing translate by
// (d, -d) returns to the centre, where the next, wider ring must start.
void FlxOutlineEffect::drawFast(int32_t steps) {
  const double s = double(margin()) / steps;
  for (int32_t i = 1; i <= steps; ++i) {
    const double d = s * i;
    drawBorder(-d, -d);
    drawBorder(2 * d, 0);
    drawBorder(0, 2 * d);
    drawBorder(-2 * d, 0);
    _matrix.translate(d, -d);
  }
}

// Walks once around the square: (-d, -d), (0, -d), (d, -d), (d, 0), (d, d), (0, d), (-d, d), (-d,
// 0), then back to the centre without a stamp.
void FlxOutlineEffect::drawNormal(int32_t steps) {
  const double s = double(margin()) / steps;
  for (int32_t i = 1; i <= steps; ++i) {
    const double d = s * i;
    drawBorder(-d, -d);
    drawBorder(d, 0);
    drawBorder(d, 0);
    drawBorder(0, d);
    drawBorder(0, d);
    drawBorder(-d, 0);
    drawBorder(-d, 0);
    drawBorder(0, -d);
    _matrix.translate(d, 0);
  }
}

// Clears the bitmap itself, as it can also be called directly. The alpha is made signed before the
// comparison, so a negative threshold lets every pixel through; 0 skips only fully transparent
// ones, and 255 skips all.
void FlxOutlineEffect::drawPixelByPixel(BitmapData* bitmapData) {
  if (!_pixels) return;
  _pixels->fillRect(_pixels->rect(), 0);
  if (!bitmapData) return;
  const double side = 2.0 * margin();
  for (int y = 0; y < bitmapData->height(); ++y)
    for (int x = 0; x < bitmapData->width(); ++x)
      if (int32_t(bitmapData->getPixel32(x, y) >> 24) > threshold) surroundPixel(x, y, side);
}

// `x` and `y` are image coordinates used unchanged in `_pixels`, where the image lies one margin
// further right and down; the square therefore begins one margin before its pixel.
Ref<BitmapData> FlxOutlineEffect::surroundPixel(int32_t x, int32_t y, double size) {
  if (_pixels) _pixels->fillRect({double(x), double(y), size, size}, color);
  return _pixels;
}

RUNTIME_REGISTER() {
  using T = FlxOutlineEffect;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxOutlineEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<FlxOutlineMode, uint32_t, int32_t, int32_t, double>(
          {Dynamic(), Dynamic(0xFFFFFFFFu), Dynamic(1), Dynamic(0), Dynamic(1)})
      .field("active", &T::active)
      .field("offset", &T::offset)
      .field("dirty", &T::dirty)
      .field("mode", &T::mode)
      .field("color", &T::color)
      .field("thickness", &T::thickness)
      .field("threshold", &T::threshold)
      .field("quality", &T::quality)
      .field("_pixels", &T::_pixels)
      .field("_borderPixels", &T::_borderPixels)
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("drawFast", &T::drawFast)
      .method("drawNormal", &T::drawNormal)
      .method("drawBorder", &T::drawBorder)
      .method("drawPixelByPixel", &T::drawPixelByPixel)
      .method("surroundPixel", &T::surroundPixel)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
