/*
 * Builds a sprite's trail by keeping a queue of past positions, oldest at the front, and composing
 * them with the current image on a work bitmap. The work happens in `apply`, which first lets
 * `updateRecents` add a record when one is due, then measures the area, draws the copies and draws
 * the input over them. Positions and cached bitmaps live in two parallel queues matched by index,
 * so code that drops from one has to consider the other. `construct` must run before `apply`,
 * because it supplies the `offset` point that `apply` writes to.
 */
#include "flixel/addons/effects/chainable/FlxTrailEffect.h"

#include <algorithm>

#include "flixel/FlxSprite.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using math::FlxPoint;
using platform::display::BitmapData;
using runtime::Ref;

FlxTrailEffect::FlxTrailEffect() = default;
FlxTrailEffect::~FlxTrailEffect() = default;

void FlxTrailEffect::construct(Ref<FlxSprite> target_, int32_t length_, double alpha_, int32_t framesDelay_,
                               bool cachePixels_) {
  _colorTransform = {};
  _matrix = {};
  _currentFrames = 0;
  _recentPositions.clear();
  _recentPixels.clear();
  offset = FlxPoint::get(0, 0);
  active = true;
  target = std::move(target_);
  // Goes through the setter so that a length of 0 or less becomes 1; `updateRecents` relies on
  // that minimum.
  set_length(length_);
  alpha = alpha_;
  framesDelay = framesDelay_;
  set_cachePixels(cachePixels_);
}

void FlxTrailEffect::destroy() {
  disposeCachedPixels();
  for (FlxPoint& point : _recentPositions)
    if (point) point->put();
  _recentPositions.clear();
  _matrix = {};
  _colorTransform = {};
  if (offset) offset->put();
  offset = nullptr;
  if (_pixels) _pixels->dispose();
  _pixels = nullptr;
  target = nullptr;
}

// The trail ages by calls to `apply`, not by elapsed time, so there is nothing to advance here.
void FlxTrailEffect::update(double) {}

int32_t FlxTrailEffect::set_length(int32_t value) {
  const int32_t v = std::max(1, value);
  while (size_t(v) < _recentPositions.size()) {
    _recentPositions.erase(_recentPositions.begin());
    // Cached bitmaps may be fewer than positions, so one is dropped only when they outnumber the
    // positions left.
    if (_recentPixels.size() > _recentPositions.size()) _recentPixels.erase(_recentPixels.begin());
  }
  return length = v;
}

// Switching caching off frees the bitmaps at once but keeps the positions, so the trail goes on
// with the input image drawn at each.
bool FlxTrailEffect::set_cachePixels(bool value) {
  if (!value) disposeCachedPixels();
  return cachePixels = value;
}

void FlxTrailEffect::disposeCachedPixels() {
  while (!_recentPixels.empty()) {
    Ref<BitmapData> oldest = _recentPixels.front();
    _recentPixels.erase(_recentPixels.begin());
    if (oldest) oldest->dispose();
  }
}

// Leaves `_currentFrames` alone, so the next record still comes when it was due.
void FlxTrailEffect::clear() {
  if (!_recentPositions.empty()) {
    for (FlxPoint& point : _recentPositions)
      if (point) point->put();
    _recentPositions.clear();
  }
  disposeCachedPixels();
}

void FlxTrailEffect::updateRecents() {
  // With a `framesDelay` of 2 the first call counts to 1 and returns, the second reaches 2 and
  // records; 1 or less records on every call.
  if (++_currentFrames < framesDelay) return;
  FlxPoint point;
  if (_recentPositions.size() < size_t(length)) {
    point = FlxPoint::get();
  } else {
    // A full queue reuses its oldest point as the newest record, so a steady trail takes no new
    // points. `front` needs a non-empty queue, which a length of at least 1 ensures.
    point = _recentPositions.front();
    _recentPositions.erase(_recentPositions.begin());
  }
  point->set(target->x, target->y);
  _recentPositions.push_back(point);
  if (cachePixels) {
    if (_recentPixels.size() >= size_t(length)) {
      Ref<BitmapData> oldest = _recentPixels.front();
      _recentPixels.erase(_recentPixels.begin());
      if (oldest) oldest->dispose();
    }
    // The clone gives the record a bitmap of its own, which it can later dispose without touching
    // the target's frame.
    if (Ref<BitmapData> frame = target->updateFramePixels()) _recentPixels.push_back(frame->clone());
  }
  _currentFrames = 0;
}

BitmapData* FlxTrailEffect::cachedAt(size_t i) const {
  return cachePixels && i < _recentPixels.size() ? _recentPixels[i].get() : nullptr;
}

Ref<BitmapData> FlxTrailEffect::apply(Ref<BitmapData> bitmapData) {
  if (!bitmapData || !target) return bitmapData;
  updateRecents();
  const size_t n = _recentPositions.size();
  if (n == 0) return bitmapData;
  const double w = bitmapData->width(), h = bitmapData->height();
  // Bounds are relative to the target's present position. Starting from 0 keeps `minX` and `minY`
  // at 0 or below, so the offset never moves the picture right or down.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < n; ++i) {
    const double dx = _recentPositions[i]->x - target->x, dy = _recentPositions[i]->y - target->y;
    const BitmapData* cached = cachedAt(i);
    minX = std::min(minX, dx);
    minY = std::min(minY, dy);
    maxX = std::max(maxX, dx + (cached ? cached->width() : w));
    maxY = std::max(maxY, dy + (cached ? cached->height() : h));
  }
  offset->set(minX, minY);
  if (!cachePixels && minX == 0 && minY == 0 && maxX == 0 && maxY == 0) return bitmapData;
  if (!_pixels) {
    _pixels = runtime::make<BitmapData>(int(maxX - minX), int(maxY - minY), true, 0);
  } else {
    // Each side only grows: a 100x50 work bitmap asked for 80x60 becomes 100x60.
    const int wantW = int(std::max<double>(_pixels->width(), maxX - minX));
    const int wantH = int(std::max<double>(_pixels->height(), maxY - minY));
    if (_pixels->width() < wantW || _pixels->height() < wantH) {
      _pixels = runtime::make<BitmapData>(wantW, wantH, true, 0);
    } else {
      _pixels->fillRect(_pixels->rect(), 0);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    // With 10 records and an `alpha` of 0.5 the oldest copy gets 0 and the newest 0.45.
    _colorTransform.alphaMultiplier = double(i) * alpha / double(n);
    // Subtracting the offset turns target-relative places into bitmap places: a record 10 pixels
    // left of the target gives an offset of -10 and lands at 0, while the current image lands at
    // 10.
    _matrix.tx = _recentPositions[i]->x - target->x - offset->x;
    _matrix.ty = _recentPositions[i]->y - target->y - offset->y;
    if (const BitmapData* cached = cachedAt(i)) {
      _pixels->draw(*cached, &_matrix, &_colorTransform);
    } else if (cachePixels || _matrix.tx != 0 || _matrix.ty != 0) {
      _pixels->draw(*bitmapData, &_matrix, &_colorTransform);
    }
  }
  // Drawn last and without the colour transform, so the current image covers the copies at its own
  // opacity.
  _matrix.tx = -offset->x;
  _matrix.ty = -offset->y;
  _pixels->draw(*bitmapData, &_matrix);
  // The input may have served as the source of every copy, so it is disposed only after the last
  // draw. The caller gets a clone because the next `apply` clears and redraws `_pixels`.
  bitmapData->dispose();
  return _pixels->clone();
}

RUNTIME_REGISTER() {
  using T = FlxTrailEffect;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxTrailEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<Ref<FlxSprite>, int32_t, double, int32_t, bool>(
          {Dynamic(10), Dynamic(0.5), Dynamic(2), Dynamic(true)})
      .field("active", &T::active)
      .field("offset", &T::offset)
      .field("target", &T::target)
      .field("length", &T::length)
      .setter("length", &T::set_length)
      .field("alpha", &T::alpha)
      .field("framesDelay", &T::framesDelay)
      .field("cachePixels", &T::cachePixels)
      .setter("cachePixels", &T::set_cachePixels)
      .field("_recentPositions", &T::_recentPositions)
      .field("_recentPixels", &T::_recentPixels)
      .field("_currentFrames", &T::_currentFrames)
      .field("_pixels", &T::_pixels)
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("updateRecents", &T::updateRecents)
      .method("clear", &T::clear)
      .method("disposeCachedPixels", &T::disposeCachedPixels)
      .method("set_length", &T::set_length)
      .method("set_cachePixels", &T::set_cachePixels)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
