/*
 * Links a tween's progress to a moved object. Subclasses compute x and y, and postUpdate() passes
 * them to the object by name. The object is held immovable from setObject() until onEnd(), which
 * puts its earlier flag back.
 */
#include "flixel/tweens/motion/Motion.h"

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::motion {

using runtime::Dynamic;
using runtime::Reflect;

namespace {

const runtime::Symbol kImmovable("immovable");
const runtime::Symbol kSetPosition("setPosition");

}  // namespace

Motion* Motion::setObject(const Dynamic& object) {
  _object = object;
  // Read before the flag is overwritten, because onEnd() restores this value.
  _wasObjectImmovable = Reflect::getProperty(object, kImmovable).asBool();
  Reflect::setProperty(object, kImmovable, Dynamic(true));
  return this;
}

void Motion::postUpdate() {
  // Without an object the motion still runs and only x and y change.
  if (_object.isNull()) return;
  Dynamic args[2] = {Dynamic(x), Dynamic(y)};
  Reflect::call(_object, kSetPosition, runtime::Args(args, 2));
}

void Motion::update(double elapsed) {
  FlxTween::update(elapsed);
  postUpdate();
}

void Motion::onEnd() {
  // Restored ahead of the base call, so whatever that sets off sees the object's own flag again.
  if (!_object.isNull()) Reflect::setProperty(_object, kImmovable, Dynamic(_wasObjectImmovable));
  FlxTween::onEnd();
}

bool Motion::isTweenOf(const Dynamic& object, const Dynamic& field) {
  if (!(object == _object)) return false;
  // A null field asks about the object as a whole; otherwise only the two coordinates belong to a
  // motion.
  return field.isNull() || field.stringRef() == "x" || field.stringRef() == "y";
}

void Motion::destroy() {
  FlxTween::destroy();
  _object = Dynamic();
}

double Motion::durationFor(double length, double speed) {
  // The negated test also catches a NaN length. A length of 300 at speed 150 gives 2.
  if (speed == 0 || !(length > 0)) return 0;
  return length / speed;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Motion>("flixel.tweens.motion.Motion", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("x", &Motion::x)
      .field("y", &Motion::y)
      .field("_object", &Motion::_object)
      .field("_wasObjectImmovable", &Motion::_wasObjectImmovable)
      .method("setObject", &Motion::setObject)
      .method("postUpdate", &Motion::postUpdate)
      .method("update", &Motion::update)
      .method("onEnd", &Motion::onEnd)
      .method("isTweenOf", &Motion::isTweenOf)
      .method("destroy", &Motion::destroy);
}

}  // namespace flixel::tweens::motion
