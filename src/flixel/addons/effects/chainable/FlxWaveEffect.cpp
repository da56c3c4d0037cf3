/*
 * Draws a waving copy of the input by moving strips of it onto a larger work bitmap. `update` only
 * advances the phase in `_time`; `apply` walks the lines, asks `amplitudeAt` how far each may
 * swing and `calculateOffset` where it is in its swing, and copies the strip to the resulting
 * place. `construct` must come first, since `apply` writes to the `offset` point it creates.
 */
#include "flixel/addons/effects/chainable/FlxWaveEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixel/math/FlxMath.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using platform::display::BitmapData;
using runtime::Ref;

FlxWaveEffect::FlxWaveEffect() = default;
FlxWaveEffect::~FlxWaveEffect() = default;

void FlxWaveEffect::construct(FlxWaveMode mode_, int32_t strength_, double center_, double speed_,
                              int32_t wavelength_, FlxWaveDirection direction_, double interlaceOffset_) {
  _flashRect = {};
  _flashPoint = {};
  _time = 0;
  offset = math::FlxPoint::get(0, 0);
  active = true;
  mode = mode_;
  strength = strength_;
  center = center_;
  speed = speed_;
  wavelength = wavelength_;
  direction = direction_;
  set_interlaceOffset(interlaceOffset_);
}

void FlxWaveEffect::destroy() {
  _flashPoint = {};
  _flashRect = {};
  if (offset) offset->put();
  offset = nullptr;
  if (_pixels) _pixels->dispose();
  _pixels = nullptr;
}

// `speed` is applied as time passes, so changing it alters the pace from now on without making the
// wave jump.
void FlxWaveEffect::update(double elapsed) { _time += elapsed * speed; }

double FlxWaveEffect::set_interlaceOffset(double value) {
  return interlaceOffset = std::clamp(value, 0.0, 1.0);
}

double FlxWaveEffect::calculateOffset(double p) const {
  if (wavelength == 0) return 0;
  double extra = 0;
  // Odd lines get an extra part of a full turn: at 0.5 they swing opposite to the even ones. 0 and
  // 1 are whole turns and change nothing, so they are skipped.
  if (interlaceOffset != 0 && interlaceOffset != 1 && int64_t(p) % 2 != 0)
    extra = 2 * std::numbers::pi * interlaceOffset;
  // The phase is in radians, so one full wave spans 2 pi x `wavelength` lines, about 31 for a
  // wavelength of 5.
  return math::FlxMath::fastSin(p / double(wavelength) + _time + extra);
}

double FlxWaveEffect::amplitudeAt(int32_t p, int32_t lines, int32_t& count) const {
  const double full = std::max(0, strength);
  const double edge = center * lines;
  count = 1;
  switch (mode) {
    case FlxWaveMode::ALL:
      return full;
    case FlxWaveMode::START:
      if (p <= edge) return edge > 0 ? (1 - p / edge) * full : 0;
      count = lines - p;
      return 0;
    case FlxWaveMode::END:
      if (p >= edge) return (1 - (1 - double(p) / lines) / (1 - center)) * full;
      count = int32_t(std::ceil(edge));
      return 0;
  }
  return full;
}

Ref<BitmapData> FlxWaveEffect::apply(Ref<BitmapData> bitmapData) {
  if (!bitmapData) return bitmapData;
  const int32_t margin = std::max(0, strength);
  const int w = bitmapData->width(), h = bitmapData->height();
  const bool horizontal = direction == FlxWaveDirection::HORIZONTAL;
  const int hs = horizontal ? margin : 0, vs = horizontal ? 0 : margin;
  offset->set(-hs, -vs);
  prepareWorkBitmap(_pixels, w + 2 * hs, h + 2 * vs);
  const int32_t lines = horizontal ? h : w;
  for (int32_t p = 0; p < lines;) {
    int32_t n = 1;
    const double factor = amplitudeAt(p, lines, n);
    // The margin is the resting place; a strength of 10 lets strips move between about 0 and 20.
    // Lines with no amplitude land exactly on the margin.
    const double pos = calculateOffset(p) * factor + margin;
    if (horizontal) {
      _flashPoint = {pos, double(p)};
      _flashRect = {0, double(p), double(w), double(n)};
    } else {
      _flashPoint = {double(p), pos};
      _flashRect = {double(p), 0, double(n), double(h)};
    }
    _pixels->copyPixels(*bitmapData, _flashRect, _flashPoint);
    p += n;
  }
  bitmapData->dispose();
  // `_pixels` is reused by the next call, so the caller gets a clone. It has the work bitmap's
  // full size, which stays large after `strength` is lowered.
  return _pixels->clone();
}

RUNTIME_REGISTER() {
  using T = FlxWaveEffect;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxWaveEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<FlxWaveMode, int32_t, double, double, int32_t, FlxWaveDirection, double>(
          {Dynamic(), Dynamic(10), Dynamic(0.5), Dynamic(3), Dynamic(5), Dynamic(), Dynamic(0)})
      .field("active", &T::active)
      .field("offset", &T::offset)
      .field("mode", &T::mode)
      .field("speed", &T::speed)
      .field("center", &T::center)
      .field("direction", &T::direction)
      .field("wavelength", &T::wavelength)
      .field("strength", &T::strength)
      .field("interlaceOffset", &T::interlaceOffset)
      .setter("interlaceOffset", &T::set_interlaceOffset)
      .field("_time", &T::_time)
      .field("_pixels", &T::_pixels)
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("calculateOffset", &T::calculateOffset)
      .method("set_interlaceOffset", &T::set_interlaceOffset)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
