#pragma once
// Records where a sprite has been (every `framesDelay`-th apply) and draws
// fading copies of it at those places behind the current image: copy i of n,
// oldest first, at opacity i x `alpha` / n. The output grows to hold every
// copy, and the offset keeps the current image in its place on screen.
//
// With `cachePixels` each record keeps a copy of the target's frame as it
// was when recorded (its current frame pixels, not its whole graphic, so an
// atlas target costs one frame per record); otherwise the input stands in
// for every copy.

#include <cstdint>
#include <vector>

#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::addons::effects::chainable {

class FlxTrailEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxTrailEffect)
 public:
  using BitmapData = platform::display::BitmapData;

  FlxTrailEffect();
  ~FlxTrailEffect() override;
  void construct(runtime::Ref<FlxSprite> target, int32_t length = 10, double alpha = 0.5,
                 int32_t framesDelay = 2, bool cachePixels = true);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  void updateRecents();
  // Forgets every record.
  void clear();
  void disposeCachedPixels();
  // At least 1; drops the oldest records at once when shrinking.
  int32_t set_length(int32_t value);
  bool set_cachePixels(bool value);

  bool active = true;
  math::FlxPoint offset;
  runtime::Ref<FlxSprite> target;
  int32_t length = 10;
  double alpha = 0.5;
  int32_t framesDelay = 2;
  bool cachePixels = true;
  std::vector<math::FlxPoint> _recentPositions;
  std::vector<runtime::Ref<BitmapData>> _recentPixels;
  int32_t _currentFrames = 0;
  runtime::Ref<BitmapData> _pixels;
  platform::geom::Matrix _matrix;
  platform::geom::ColorTransform _colorTransform;

 private:
  // The bitmap cached with record `i`, or null.
  BitmapData* cachedAt(size_t i) const;
};

}  // namespace flixel::addons::effects::chainable
