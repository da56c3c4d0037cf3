/*
 * Writes random displacements to the target's `offset`, scaled by the target's size. tween()
 * records the resting offset, update() draws around it, and destroy() puts it back and releases
 * the record. The scale from the base update is not used, so an ease does not change the strength
 * of the shake.
 */
#include "flixel/tweens/misc/ShakeTween.h"

#include <cmath>

#include "flixel/math/FlxRandom.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxAxes.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;
using runtime::Reflect;

// One generator shared by all shakes, so they draw from a single sequence.
runtime::Ref<math::FlxRandom> ShakeTween::random = runtime::make<math::FlxRandom>();

namespace {

const runtime::Symbol kOffset("offset");
const runtime::Symbol kX("x");
const runtime::Symbol kY("y");

}  // namespace

ShakeTween* ShakeTween::tween(const Dynamic& target, double newIntensity, double newDuration, int32_t newAxes) {
  intensity = newIntensity;
  duration = newDuration;
  sprite = target;
  axes = newAxes;
  // Read at set-up, so the target must already have an `offset` with `x` and `y`.
  Dynamic offset = Reflect::getProperty(sprite, kOffset);
  initialOffset = math::FlxPoint::get(Reflect::getProperty(offset, kX).asFloat(), Reflect::getProperty(offset, kY).asFloat());
  start();
  return this;
}

void ShakeTween::update(double elapsed) {
  FlxTween::update(elapsed);
  if (sprite.isNull()) return;
  Dynamic offset = Reflect::getProperty(sprite, kOffset);
  if (util::FlxAxes(axes).get_x()) {
    // The reach is a fraction of the size: intensity 0.05 on a width of 200 gives up to 10 either
    // way.
    double reach = intensity * Reflect::getProperty(sprite, "width").asFloat();
    // Drawn around the recorded offset and not the current one, so the shake cannot drift away.
    Reflect::setProperty(offset, kX, Dynamic(initialOffset->x + random->randomFloat(-reach, reach)));
  }
  if (util::FlxAxes(axes).get_y()) {
    double reach = intensity * Reflect::getProperty(sprite, "height").asFloat();
    Reflect::setProperty(offset, kY, Dynamic(initialOffset->y + random->randomFloat(-reach, reach)));
  }
}

bool ShakeTween::isTweenOf(const Dynamic& object, const Dynamic& field) {
  return object == sprite && (field.isNull() || field.stringRef() == "shake");
}

void ShakeTween::destroy() {
  FlxTween::destroy();
  // The recorded point is unset if tween() never ran, and then there is nothing to put back.
  if (!sprite.isNull() && initialOffset) {
    Dynamic offset = Reflect::getProperty(sprite, kOffset);
    double ox = Reflect::getProperty(offset, kX).asFloat(), oy = Reflect::getProperty(offset, kY).asFloat();
    // The small tolerance skips the writes, and any setters behind them, when the offset is
    // already at rest.
    if (std::fabs(ox - initialOffset->x) > 1e-7 || std::fabs(oy - initialOffset->y) > 1e-7) {
      Reflect::setProperty(offset, kX, Dynamic(initialOffset->x));
      Reflect::setProperty(offset, kY, Dynamic(initialOffset->y));
    }
  }
  // Gives back the point taken with get() in tween(); the member is then reset, so a second
  // destroy() does not put it again.
  if (initialOffset) initialOffset->put();
  sprite = Dynamic();
  initialOffset = math::FlxPoint();
}

// The defaults for `tween` repeat those in the header, so change both together.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<ShakeTween>("flixel.tweens.misc.ShakeTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("intensity", &ShakeTween::intensity)
      .field("axes", &ShakeTween::axes)
      .field("sprite", &ShakeTween::sprite)
      .field("initialOffset", &ShakeTween::initialOffset)
      .method("tween", &ShakeTween::tween, {Dynamic(0.05), Dynamic(1), Dynamic(0x11)})
      .method("update", &ShakeTween::update)
      .method("isTweenOf", &ShakeTween::isTweenOf)
      .method("destroy", &ShakeTween::destroy);
}

}  // namespace flixel::tweens::misc
