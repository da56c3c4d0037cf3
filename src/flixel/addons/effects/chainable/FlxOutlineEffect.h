#pragma once
// Draws a solid outline `thickness` pixels wide around the opaque parts of an
// image: a one-colour silhouette of it stamped at offsets around it, or a
// square painted around every pixel more opaque than `threshold`. The
// outline is built only while `dirty`; every apply then merges its input
// over what the work bitmap holds, outline and earlier inputs included.

#include <cstdint>

#include "flixel/addons/effects/chainable/FlxOutlineMode.h"
#include "flixel/addons/effects/chainable/IFlxEffect.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace flixel::addons::effects::chainable {

class FlxOutlineEffect : public runtime::Object, public IFlxEffect {
  RUNTIME_OBJECT(FlxOutlineEffect)
 public:
  using BitmapData = platform::display::BitmapData;

  FlxOutlineEffect();
  ~FlxOutlineEffect() override;
  void construct(FlxOutlineMode mode = FlxOutlineMode::FAST, uint32_t color = 0xFFFFFFFF,
                 int32_t thickness = 1, int32_t threshold = 0, double quality = 1);
  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<BitmapData> apply(runtime::Ref<BitmapData> bitmapData) override;

  // The building steps. Stamps go through `drawBorder`, one call each.
  void drawFast(int32_t steps);
  void drawNormal(int32_t steps);
  virtual void drawBorder(double x, double y);
  void drawPixelByPixel(BitmapData* bitmapData);
  runtime::Ref<BitmapData> surroundPixel(int32_t x, int32_t y, double size);

  bool active = true;
  math::FlxPoint offset;
  bool dirty = true;
  FlxOutlineMode mode = FlxOutlineMode::FAST;
  uint32_t color = 0xFFFFFFFF;
  int32_t thickness = 1;
  int32_t threshold = 0;
  double quality = 1;
  runtime::Ref<BitmapData> _pixels;
  runtime::Ref<BitmapData> _borderPixels;
  platform::geom::Point _flashPoint;
  platform::geom::Matrix _matrix;

 private:
  // A negative thickness draws as none.
  int32_t margin() const { return thickness > 0 ? thickness : 0; }
  void rebuild(BitmapData& source);
};

}  // namespace flixel::addons::effects::chainable
