/*
 * `update` runs a clock and `apply` reads it: at exactly 0 the incoming image is cut into a new
 * pattern in `_pixels`, otherwise the stored pattern is shown again. The stored pattern is a
 * finished picture, so a new input frame does not appear until the next rebuild. `apply` consumes
 * its input once a pattern exists and gives out a copy of its own.
 */
#include "flixel/addons/effects/chainable/FlxGlitchEffect.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using platform::display::BitmapData;
using runtime::Ref;

FlxGlitchEffect::FlxGlitchEffect() = default;
FlxGlitchEffect::~FlxGlitchEffect() = default;

void FlxGlitchEffect::construct(int32_t strength_, int32_t size_, double delay_,
                                FlxGlitchDirection direction_) {
  _flashRect = {};
  _flashPoint = {};
  _time = 0;
  offset = math::FlxPoint::get(0, 0);
  active = true;
  strength = strength_;
  size = size_;
  delay = delay_;
  direction = direction_;
}

void FlxGlitchEffect::destroy() {
  _flashPoint = {};
  _flashRect = {};
  if (offset) offset->put();
  offset = nullptr;
  if (_pixels) _pixels->dispose();
  _pixels = nullptr;
}

// The resetting step does not add `elapsed`, so the next `apply` finds exactly 0. With a delay of
// 0.05 and steps of 0.02 the clock reads 0.02, 0.04, 0.06, then 0. A negative delay holds it at 0,
// and every `apply` cuts a new pattern.
void FlxGlitchEffect::update(double elapsed) {
  if (_time > delay) {
    _time = 0;
  } else {
    _time += elapsed;
  }
}

void FlxGlitchEffect::rebuild(const BitmapData& source) {
  const int32_t shift = std::max(0, strength);
  // A band thinner than a pixel would never move the cut on.
  const double band = std::max(1, size);
  const int w = source.width(), h = source.height();
  const bool horizontal = direction == FlxGlitchDirection::HORIZONTAL;
  const int hs = horizontal ? shift : 0, vs = horizontal ? 0 : shift;
  // Set here and not in `apply`, so that the offset keeps matching the stored pattern when
  // `strength` or `direction` changes between rebuilds.
  offset->set(-hs, -vs);
  prepareWorkBitmap(_pixels, w + 2 * hs, h + 2 * vs);
  const int lines = horizontal ? h : w;
  for (int line = 0; line < lines;) {
    // The last band is cut down to what is left: 10 lines with a size of 4 give bands of 4, 4 and
    // 2.
    const double thickness = std::min(band, double(lines - line));
    // Lies between 0 and twice the shift, which is the room added to the bitmap. At strength 4 a
    // band lands at 0 to 8, and 4 is its unshifted place once the offset of -4 is applied.
    const double moved = shift + FlxG::random->randomInt(-shift, shift);
    if (horizontal) {
      _flashRect = {0, double(line), double(w), thickness};
      _flashPoint = {moved, double(line)};
    } else {
      _flashRect = {double(line), 0, thickness, double(h)};
      _flashPoint = {double(line), moved};
    }
    line += int(thickness);
    _pixels->copyPixels(source, _flashRect, _flashPoint);
  }
}

Ref<BitmapData> FlxGlitchEffect::apply(Ref<BitmapData> bitmapData) {
  if (!bitmapData) return bitmapData;
  if (_time == 0) rebuild(*bitmapData);
  if (!_pixels) return bitmapData;
  bitmapData->dispose();
  // A clone, because the receiver may dispose or overwrite what it gets, while `_pixels` has to
  // last until the next rebuild.
  return _pixels->clone();
}

RUNTIME_REGISTER() {
  using T = FlxGlitchEffect;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxGlitchEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<int32_t, int32_t, double, FlxGlitchDirection>(
          {Dynamic(4), Dynamic(1), Dynamic(0.05), Dynamic()})
      .field("active", &T::active)
      .field("offset", &T::offset)
      .field("size", &T::size)
      .field("delay", &T::delay)
      .field("direction", &T::direction)
      .field("strength", &T::strength)
      .field("_time", &T::_time)
      .field("_pixels", &T::_pixels)
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
