/*
 * Ages a launched particle and moves its active properties along their ranges until its lifespan
 * ends. update() turns the elapsed time into a fraction of the lifespan, which interpolate()
 * applies as an increment, while colour is computed from the total fraction `percent`. The point
 * ranges hold pooled points, taken in construct() and given back in destroy().
 */
#include "flixel/effects/particles/FlxParticle.h"

#include <algorithm>
#include <cmath>

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::effects::particles {

using math::FlxPoint;
using runtime::Ref;

namespace {

// Start and end are separate points even when equal, so that one can be changed without the other.
Ref<FlxParticle::PointRange> pointRange(double x, double y) {
  return runtime::make<FlxParticle::PointRange>(FlxPoint::get(x, y), FlxPoint::get(x, y));
}

// The range is nulled after its points are returned, so a second call cannot return them again.
void putPoints(Ref<FlxParticle::PointRange>& range) {
  if (!range) return;
  if (range->start) range->start->put();
  if (range->end) range->end->put();
  range = nullptr;
}

// One increment of a point property toward the range's end.
void step(math::FlxBasePoint& value, const FlxParticle::PointRange& range, double delta) {
  // Adds to the current value instead of setting it, so other changes to the property survive. For
  // a range from 0 to 100, a lifespan of 2 and a step of 0.5, delta is 0.25 and the value grows by
  // 25.
  value.set(value.x + (range.end->x - range.start->x) * delta, value.y + (range.end->y - range.start->y) * delta);
}

}  // namespace

uint32_t interpolateColor(uint32_t start, uint32_t end, double fraction) {
  uint32_t result = 0;
  for (int shift : {16, 8, 0, 24}) {
    const double from = (start >> shift) & 0xFF, to = (end >> shift) & 0xFF;
    // From 255 to 0 at 0.5 this is 127.5, truncated to 127. The clamp keeps a fraction outside
    // 0..1 from spilling into the neighbouring channels.
    const double channel = std::clamp(std::trunc((to - from) * fraction + from), 0.0, 255.0);
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return result;
}

// Start equals end in each range, so an active range left at these values adds nothing to its
// property.
void FlxParticle::construct() {
  FlxSprite::construct(0, 0);
  velocityRange = pointRange(0, 0);
  angularVelocityRange = runtime::make<FloatRange>(0.0, 0.0);
  scaleRange = pointRange(1, 1);
  alphaRange = runtime::make<FloatRange>(1.0, 1.0);
  colorRange = runtime::make<ColorRange>(0xFFFFFFFFu, 0xFFFFFFFFu);
  dragRange = pointRange(0, 0);
  accelerationRange = pointRange(0, 0);
  elasticityRange = runtime::make<FloatRange>(0.0, 0.0);
  set_exists(false);
}

void FlxParticle::destroy() {
  putPoints(velocityRange);
  putPoints(scaleRange);
  putPoints(dragRange);
  putPoints(accelerationRange);
  angularVelocityRange = nullptr;
  alphaRange = nullptr;
  colorRange = nullptr;
  elasticityRange = nullptr;
  FlxSprite::destroy();
}

// Only the age restarts here; lifespan, `percent` and the ranges keep their values until they are
// written again.
void FlxParticle::reset(double x_, double y_) {
  FlxSprite::reset(x_, y_);
  age = 0;
  set_visible(true);
}

void FlxParticle::update(double elapsed) {
  if (lifespan > age) age += elapsed;
  // The step that reaches the lifespan kills without interpolating. With a lifespan of 1 and steps
  // of 0.4, the ages 0.4 and 0.8 interpolate and 1.2 kills, so the properties stop at 80% of their
  // change.
  if (age >= lifespan && lifespan != 0) {
    kill();
  } else if (lifespan != 0) {
    // A lifespan of 0 never ages; dividing by it would write NaN into
    // every active property of a particle that was never launched.
    _delta = elapsed / lifespan;
    percent = age / lifespan;
    interpolate();
  }
  FlxSprite::update(elapsed);
}

// The null tests matter after destroy(), which clears the ranges.
void FlxParticle::interpolate() {
  if (velocityRange && velocityRange->active) step(*velocity, *velocityRange, _delta);
  if (angularVelocityRange && angularVelocityRange->active)
    angularVelocity += (angularVelocityRange->end - angularVelocityRange->start) * _delta;
  if (scaleRange && scaleRange->active) {
    step(*scale, *scaleRange, _delta);
    // The hitbox does not follow the scale by itself here, so it is recomputed after the scale has
    // moved, when asked for.
    if (autoUpdateHitbox) updateHitbox();
  }
  if (alphaRange && alphaRange->active) set_alpha(alpha + (alphaRange->end - alphaRange->start) * _delta);
  // Recomputed from both ends, because adding truncated channels step by step would lose the
  // fractions each time.
  if (colorRange && colorRange->active) set_color(interpolateColor(colorRange->start, colorRange->end, percent));
  if (dragRange && dragRange->active) step(*drag, *dragRange, _delta);
  if (accelerationRange && accelerationRange->active) step(*acceleration, *accelerationRange, _delta);
  if (elasticityRange && elasticityRange->active)
    elasticity += (elasticityRange->end - elasticityRange->start) * _delta;
}

RUNTIME_REGISTER() {
  using T = FlxParticle;
  // The interface is defined before the class below names it in `implements`.
  runtime::Registry::defineClass("flixel.effects.particles.IFlxParticle")->addInterface("flixel.IFlxSprite");
  runtime::ClassBuilder<T>("flixel.effects.particles.FlxParticle", "flixel.FlxSprite")
      .implements("flixel.effects.particles.IFlxParticle")
      .constructor<>()
      .field("lifespan", &T::lifespan)
      .field("age", &T::age)
      .field("percent", &T::percent)
      .field("autoUpdateHitbox", &T::autoUpdateHitbox)
      .field("velocityRange", &T::velocityRange)
      .field("angularVelocityRange", &T::angularVelocityRange)
      .field("scaleRange", &T::scaleRange)
      .field("alphaRange", &T::alphaRange)
      .field("colorRange", &T::colorRange)
      .field("dragRange", &T::dragRange)
      .field("accelerationRange", &T::accelerationRange)
      .field("elasticityRange", &T::elasticityRange)
      .field("_delta", &T::_delta)
      .method("onEmit", &T::onEmit)
      .method("update", &T::update)
      .method("reset", &T::reset)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::effects::particles
