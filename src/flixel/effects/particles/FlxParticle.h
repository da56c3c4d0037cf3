#pragma once
// A sprite with a lifespan. Once an emitter launches it, it ages and moves
// eight of its properties from a start toward an end value by increments
// (colour is recomputed from both ends), then kills itself. The emitter
// draws and writes the ranges; the particle only ages and interpolates.
// Not existing until it is reset or revived.

#include <cstdint>

#include "flixel/FlxSprite.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/util/helpers/FlxRange.h"

namespace flixel::effects::particles {

class FlxParticle : public FlxSprite {
  RUNTIME_OBJECT(FlxParticle)
 public:
  using PointRange = util::helpers::FlxRange<math::FlxPoint>;
  using FloatRange = util::helpers::FlxRange<double>;
  using ColorRange = util::helpers::FlxRange<uint32_t>;

  void construct();
  // Gives the eight points of the point ranges back to the pool.
  void destroy() override;
  void update(double elapsed) override;
  void reset(double x, double y) override;
  // Called last in every launch; subclasses adjust a fresh particle here.
  virtual void onEmit() {}

  double lifespan = 0;
  double age = 0;
  double percent = 0;
  bool autoUpdateHitbox = false;
  runtime::Ref<PointRange> velocityRange;
  runtime::Ref<FloatRange> angularVelocityRange;
  runtime::Ref<PointRange> scaleRange;
  runtime::Ref<FloatRange> alphaRange;
  runtime::Ref<ColorRange> colorRange;
  runtime::Ref<PointRange> dragRange;
  runtime::Ref<PointRange> accelerationRange;
  runtime::Ref<FloatRange> elasticityRange;
  double _delta = 0;

 private:
  void interpolate();
};

// Each channel (alpha included) of `start` moved toward `end` by
// `fraction`, truncated toward zero and held within 0..255.
uint32_t interpolateColor(uint32_t start, uint32_t end, double fraction);

}  // namespace flixel::effects::particles
