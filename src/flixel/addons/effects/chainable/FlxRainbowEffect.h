#pragma once
// Tints the opaque parts of an image with a colour whose hue turns through
// the colour wheel by `speed` degrees on every update call (not per second).
// Works in place: `apply` returns the bitmap it was given. It never
// displaces the sprite, so its `offset` stays null.

#include <cstdint>

#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/Point.h"

namespace flixel::addons::effects::chainable {

class FlxRainbowEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxRainbowEffect)
 public:
  using BitmapData = platform::display::BitmapData;

  FlxRainbowEffect();
  ~FlxRainbowEffect() override;
  void construct(double alpha = 1, double brightness = 1, double speed = 5, double startHue = 0);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  bool active = true;
  math::FlxPoint offset;
  double speed = 5;
  double alpha = 1;
  double brightness = 1;
  int32_t _hue = 0;
  double _time = 0;
  platform::geom::Point _flashPoint;
  runtime::Ref<BitmapData> _pixels;
};

}  // namespace flixel::addons::effects::chainable
