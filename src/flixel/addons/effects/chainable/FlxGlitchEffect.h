#pragma once
// Cuts an image into bands `size` pixels thick and shifts each band sideways
// (or up and down) by a random amount, like a damaged video signal. A
// pattern is built only on an apply whose clock reads exactly 0 and is shown
// again on every apply until the clock runs past `delay` and resets; before
// the first pattern the input passes through untouched.

#include <cstdint>

#include "flixel/addons/effects/chainable/FlxGlitchDirection.h"
#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::effects::chainable {

class FlxGlitchEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxGlitchEffect)
 public:
  using BitmapData = platform::display::BitmapData;

  FlxGlitchEffect();
  ~FlxGlitchEffect() override;
  void construct(int32_t strength = 4, int32_t size = 1, double delay = 0.05,
                 FlxGlitchDirection direction = FlxGlitchDirection::HORIZONTAL);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  bool active = true;
  math::FlxPoint offset;
  int32_t size = 1;
  double delay = 0.05;
  FlxGlitchDirection direction = FlxGlitchDirection::HORIZONTAL;
  int32_t strength = 4;
  double _time = 0;
  platform::geom::Point _flashPoint;
  platform::geom::Rectangle _flashRect;
  runtime::Ref<BitmapData> _pixels;

 private:
  void rebuild(const BitmapData& source);
};

}  // namespace flixel::addons::effects::chainable
