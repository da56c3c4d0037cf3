/*
 * Computes a number from the base class's scale, keeps it in `value` and passes it to an optional
 * callback. Without a callback the tween still runs, and `value` can be read instead.
 */
#include "flixel/tweens/misc/NumTween.h"

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;

NumTween* NumTween::tween(double fromValue, double toValue, double newDuration,
                          runtime::Ref<runtime::Function> tweenFunction) {
  value = _start = fromValue;
  _range = toValue - fromValue;
  duration = newDuration;
  _tweenFunction = std::move(tweenFunction);
  start();
  return this;
}

void NumTween::update(double elapsed) {
  FlxTween::update(elapsed);
  // From 10 to 4 the range is -6, so scale 0.25 gives 8.5.
  value = _start + _range * scale;
  if (!_tweenFunction) return;
  // Holds the function through the call, since the callback may destroy this tween and so clear
  // the member.
  runtime::Ref<runtime::Function> keep = _tweenFunction;
  Dynamic arg(value);
  keep->call(runtime::Args(&arg, 1));
}

void NumTween::destroy() {
  FlxTween::destroy();
  // Lets go of the callback, which may itself hold this tween.
  _tweenFunction = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<NumTween>("flixel.tweens.misc.NumTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("value", &NumTween::value)
      .field("_tweenFunction", &NumTween::_tweenFunction)
      .field("_start", &NumTween::_start)
      .field("_range", &NumTween::_range)
      .method("tween", &NumTween::tween)
      .method("update", &NumTween::update)
      .method("destroy", &NumTween::destroy);
}

}  // namespace flixel::tweens::misc
