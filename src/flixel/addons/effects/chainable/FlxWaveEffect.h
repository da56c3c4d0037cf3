#pragma once
// Makes an image wave like a flag or heat haze: every row (or column) is
// shifted sideways (or up and down) by a sine of its index and of time. The
// output is `strength` pixels larger on both sides and the effect reports
// that margin as its offset, so the unshifted image stays in place.

#include <cstdint>

#include "flixel/addons/effects/chainable/FlxWaveDirection.h"
#include "flixel/addons/effects/chainable/FlxWaveMode.h"
#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::effects::chainable {

class FlxWaveEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxWaveEffect)
 public:
  using BitmapData = platform::display::BitmapData;

  FlxWaveEffect();
  ~FlxWaveEffect() override;
  void construct(FlxWaveMode mode = FlxWaveMode::ALL, int32_t strength = 10, double center = 0.5,
                 double speed = 3, int32_t wavelength = 5,
                 FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL, double interlaceOffset = 0);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  // The sine term of line `p`, without the amplitude; 0 for a wavelength of
  // 0, whose phase would be infinite.
  double calculateOffset(double p) const;
  double set_interlaceOffset(double value);

  bool active = true;
  math::FlxPoint offset;
  FlxWaveMode mode = FlxWaveMode::ALL;
  double speed = 3;
  double center = 0.5;
  FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL;
  int32_t wavelength = 5;
  int32_t strength = 10;
  double interlaceOffset = 0;
  double _time = 0;
  platform::geom::Point _flashPoint;
  platform::geom::Rectangle _flashRect;
  runtime::Ref<BitmapData> _pixels;

 private:
  // How far line `p` swings at full phase, and how many lines from `p` on
  // share that placement (those that do not move go as one block).
  double amplitudeAt(int32_t p, int32_t lines, int32_t& count) const;
};

}  // namespace flixel::addons::effects::chainable
