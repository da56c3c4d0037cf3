/*
 * `update` turns the hue and `apply` paints with it: a work bitmap is filled with the current
 * colour and copied onto the image through the image's own alpha. `_time` holds the angle in
 * degrees, not seconds, and keeps the fractions that `_hue` drops.
 */
#include "flixel/addons/effects/chainable/FlxRainbowEffect.h"

#include <algorithm>

#include "flixel/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using platform::display::BitmapData;
using runtime::Ref;

FlxRainbowEffect::FlxRainbowEffect() = default;
FlxRainbowEffect::~FlxRainbowEffect() = default;

void FlxRainbowEffect::construct(double alpha_, double brightness_, double speed_, double startHue) {
  _flashPoint = {0, 0};
  alpha = alpha_;
  brightness = brightness_;
  speed = speed_;
  active = true;
  // Held to 0 to 360 and cut to whole degrees, and the clock starts from the cut value: 90.7
  // starts at 90, -20 at 0.
  _hue = int32_t(std::clamp(startHue, 0.0, 360.0));
  _time = _hue;
}

void FlxRainbowEffect::destroy() {
  _flashPoint = {};
  if (_pixels) _pixels->dispose();
  _pixels = nullptr;
}

// At speed 0.5 the hue moves on every second call. Past 360 the hue shows 0 while the clock keeps
// the excess: at speed 5, 360 is followed by 365, stored as 5 with hue 0, and the next call gives
// 10.
void FlxRainbowEffect::update(double) {
  _time += speed;
  _hue = int32_t(_time);
  if (_hue > 360) {
    _hue = 0;
    _time -= 360;
  }
}

Ref<BitmapData> FlxRainbowEffect::apply(Ref<BitmapData> bitmapData) {
  if (!bitmapData) return bitmapData;
  const uint32_t tint = util::FlxColor::fromHSB(_hue, 1, brightness, alpha);
  // A larger bitmap left from an earlier image will do, since the copy is clipped to the target.
  // It is refilled each time because the colour changes.
  if (_pixels && _pixels->width() >= bitmapData->width() && _pixels->height() >= bitmapData->height()) {
    _pixels->fillRect(_pixels->rect(), tint);
  } else {
    if (_pixels) _pixels->dispose();
    _pixels = runtime::make<BitmapData>(bitmapData->width(), bitmapData->height(), true, tint);
  }
  // The image's own alpha masks the colour, so transparent parts stay so.
  bitmapData->copyPixels(*_pixels, _pixels->rect(), _flashPoint, bitmapData.get(), &_flashPoint, true);
  // With `alpha` at 1 opaque pixels become the plain colour; at 0.5 half of the image's own colour
  // remains.
  return bitmapData;
}

RUNTIME_REGISTER() {
  using T = FlxRainbowEffect;
  using runtime::Dynamic;
  runtime::ClassBuilder<T>("flixel.addons.effects.chainable.FlxRainbowEffect")
      .implements("flixel.addons.effects.chainable.IFlxEffect")
      .constructor<double, double, double, double>({Dynamic(1), Dynamic(1), Dynamic(5), Dynamic(0)})
      .field("active", &T::active)
      .field("offset", &T::offset)
      .field("speed", &T::speed)
      .field("alpha", &T::alpha)
      .field("brightness", &T::brightness)
      .field("_hue", &T::_hue)
      .field("_time", &T::_time)
      .field("_pixels", &T::_pixels)
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
