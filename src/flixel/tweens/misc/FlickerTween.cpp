/*
 * Turns elapsed time into a visible or hidden state and writes it to the target's `visible`
 * property. construct() reads the options, tween() sets target and timing, and update() asks
 * either the custom function or defaultTweenFunction() for the state. onEnd() then overrides
 * whatever phase the flicker stopped in with `endVisibility`.
 */
#include "flixel/tweens/misc/FlickerTween.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;
using runtime::Reflect;

namespace {

const runtime::Symbol kVisible("visible");

}  // namespace

bool FlickerTween::defaultTweenFunction(FlickerTween* tween) {
  // The fraction of the current period decides: hidden up to `ratio`, visible after it. With
  // period 0.08 and ratio 0.5, 0.02 s gives 0.25 and hides, 0.06 s gives 0.75 and shows.
  double c = tween->_secondsSinceStart - tween->_delayToUse;
  if (c < 0) c = 0;
  double cycles = c / tween->period;
  return cycles - std::floor(cycles) > tween->ratio;
}

void FlickerTween::construct(const Dynamic& options, FlxTweenManager* owner) {
  // An option that is left out keeps the member's default, here and for the two below.
  Dynamic end = Reflect::field(options, "endVisibility");
  if (!end.isNull()) endVisibility = end.asBool();
  Dynamic part = Reflect::field(options, "ratio");
  if (!part.isNull()) ratio = part.asFloat();
  if (auto* fn = Reflect::field(options, "tweenFunction").asFunction()) tweenFunction = runtime::Ref<runtime::Function>(fn);
  FlxTween::construct(options, owner);
}

FlickerTween* FlickerTween::tween(const Dynamic& target, double newDuration, double newPeriod) {
  basic = target;
  duration = newDuration;
  period = newPeriod;
  // Corrected before the run starts, because defaultTweenFunction() divides by the period.
  if (period <= 0) {
    period = 1 / kFallbackFramerate;
    FlxG::log->warn(Dynamic("Cannot flicker with a period of 0.0 or less, using 1.0 / FlxG.updateFramerate, instead"));
  }
  start();
  return this;
}

void FlickerTween::update(double elapsed) {
  FlxTween::update(elapsed);
  // During the delay the target is left as it is.
  if (basic.isNull() || _secondsSinceStart < _delayToUse) return;
  bool visible;
  if (tweenFunction) {
    // The callback may replace or clear `tweenFunction`, for instance by destroying this tween;
    // the local reference keeps the function alive until the call returns.
    runtime::Ref<runtime::Function> keep = tweenFunction;
    Dynamic self(static_cast<runtime::Object*>(this));
    visible = keep->call(runtime::Args(&self, 1)).asBool();
  } else {
    visible = defaultTweenFunction(this);
  }
  // Only on a change, so the object's setter does not run every frame.
  if (Reflect::getProperty(basic, kVisible).asBool() != visible) Reflect::setProperty(basic, kVisible, Dynamic(visible));
}

void FlickerTween::onEnd() {
  FlxTween::onEnd();
  // Without a target, as after destroy(), there is nothing to restore.
  if (!basic.isNull()) Reflect::setProperty(basic, kVisible, Dynamic(endVisibility));
}

bool FlickerTween::isTweenOf(const Dynamic& object, const Dynamic& field) {
  if (!(object == basic)) return false;
  // "flicker" names the effect, not a property written here, so a caller can pick out flickers by
  // it.
  return field.isNull() || field.stringRef() == "visible" || field.stringRef() == "flicker";
}

void FlickerTween::destroy() {
  FlxTween::destroy();
  basic = Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlickerTween>("flixel.tweens.misc.FlickerTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("basic", &FlickerTween::basic)
      .field("tweenFunction", &FlickerTween::tweenFunction)
      .field("endVisibility", &FlickerTween::endVisibility)
      .field("period", &FlickerTween::period)
      .field("ratio", &FlickerTween::ratio)
      .method("tween", &FlickerTween::tween)
      .method("update", &FlickerTween::update)
      .method("onEnd", &FlickerTween::onEnd)
      .method("isTweenOf", &FlickerTween::isTweenOf)
      .method("destroy", &FlickerTween::destroy)
      .staticMethod("defaultTweenFunction", &FlickerTween::defaultTweenFunction);
}

}  // namespace flixel::tweens::misc
