/*
 * Derives an angle from the scale the base update leaves behind and writes it to the target's
 * `angle` property. tween() stores the start and the signed range, shows the start angle at once
 * and then starts the run. Later updates work from those two stored values and not from the last
 * angle, so rounding errors do not add up.
 */
#include "flixel/tweens/misc/AngleTween.h"

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;

namespace {

const runtime::Symbol kAngle("angle");

}  // namespace

AngleTween* AngleTween::tween(double fromAngle, double toAngle, double newDuration, const Dynamic& target) {
  angle = _start = fromAngle;
  // Signed and not shortened: from 350 to 10 gives -340, the long way back, not 20 forward.
  _range = toAngle - fromAngle;
  duration = newDuration;
  sprite = target;
  if (!sprite.isNull()) runtime::Reflect::setProperty(sprite, kAngle, Dynamic(std::fmod(fromAngle, 360.0)));
  start();
  return this;
}

void AngleTween::update(double elapsed) {
  FlxTween::update(elapsed);
  angle = _start + _range * scale;
  // fmod keeps the sign, so an angle of -450 is written as -90.
  if (!sprite.isNull()) runtime::Reflect::setProperty(sprite, kAngle, Dynamic(std::fmod(angle, 360.0)));
}

bool AngleTween::isTweenOf(const Dynamic& object, const Dynamic& field) {
  return object == sprite && (field.isNull() || field.stringRef() == "angle");
}

void AngleTween::destroy() {
  FlxTween::destroy();
  sprite = Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<AngleTween>("flixel.tweens.misc.AngleTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("angle", &AngleTween::angle)
      .field("sprite", &AngleTween::sprite)
      .field("_start", &AngleTween::_start)
      .field("_range", &AngleTween::_range)
      .method("tween", &AngleTween::tween)
      .method("update", &AngleTween::update)
      .method("isTweenOf", &AngleTween::isTweenOf)
      .method("destroy", &AngleTween::destroy);
}

}  // namespace flixel::tweens::misc
