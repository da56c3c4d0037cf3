/*
 * Shakes by moving `offset` alone; the bitmap is never touched. `_time` counts down the seconds
 * left, and at 0 or below the effect is idle. A constructed effect waits for `start`, while
 * `reset` replaces the settings and sets the clock running at once. `update` picks a new random
 * offset on every step until the time is up, then centres the image and reports completion.
 */
#include "flixel/addons/effects/chainable/FlxShakeEffect.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;
using util::FlxAxes;

FlxShakeEffect::FlxShakeEffect() = default;
FlxShakeEffect::~FlxShakeEffect() = default;

void FlxShakeEffect::construct(double intensity_, double duration, Callback onComplete_,
                               std::optional<FlxAxes> axes_) {
  offset = math::FlxPoint::get(0, 0);
  intensity = intensity_;
  _duration = duration;
  onComplete = std::move(onComplete_);
  axes = axes_.value_or(FlxAxes::NONE);
  active = true;
  _time = 0;
}

void FlxShakeEffect::destroy() {
  if (offset) offset->put();
  offset = nullptr;
  onComplete = nullptr;
}

// Left-out axes become `XY` here but `NONE` in `construct`; `update` moves both axes for either
// value.
void FlxShakeEffect::reset(double intensity_, double duration, Callback onComplete_,
                           std::optional<FlxAxes> axes_) {
  intensity = intensity_;
  _duration = _time = duration;
  onComplete = std::move(onComplete_);
  axes = axes_.value_or(FlxAxes::XY);
}

// A running shake goes on undisturbed unless `force` is set, which gives it the full duration
// again. With a duration of 0 or less nothing starts, and `onComplete` is not called.
void FlxShakeEffect::start(bool force) {
  if (force || _time <= 0) _time = _duration;
}

void FlxShakeEffect::update(double elapsed) {
  if (_time <= 0) return;
  _time -= elapsed;
  // With a duration of 0.5 and steps of 0.2 the clock reads 0.3 and 0.1, both shaken, then -0.1,
  // which ends the run.
  if (_time > 0) {
    // An axis that is left out keeps its last offset until the end of the run, so switching from
    // `XY` to `X` midway does not centre `y` at once.
    if (axes != FlxAxes::Y) offset->set_x(FlxG::random->randomFloat(-intensity, intensity));
    if (axes != FlxAxes::X) offset->set_y(FlxG::random->randomFloat(-intensity, intensity));
    return;
  }
  offset->set(0, 0);
  // Called once per run, after the clock has run out, so a plain `start` from within the callback
  // begins a new run.
  if (onComplete) onComplete->call();
}

// The bitmap has to be handed back: `FlxEffectSprite` ignores the offset of an effect that returns
// null.
Ref<BitmapData> FlxShakeEffect::apply(Ref<BitmapData> bitmapData) { return bitmapData; }

namespace {
// Axes cross the registry as their Int value; null stays "not given".
std::optional<FlxAxes> axesOf(const Dynamic& v) {
  if (v.isNull()) return std::nullopt;
  return FlxAxes(v.asInt());
}
// A missing argument arrives as null too, so leaving one out and passing null both give the
// fallback.
double numberOr(const Dynamic& v, double fallback) { return v.isNull() ? fallback : v.asFloat(); }
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxShakeEffect;
  runtime::ClassBuilder<T> b("flixel.addons.effects.chainable.FlxShakeEffect");
  b.implements("flixel.addons.effects.chainable.IFlxEffect");
  // Makes a bare object on which `construct` has not run, unlike the constructor below.
  b.info()->setEmptyFactory([]() -> Ref<runtime::Object> { return Ref<runtime::Object>(new T()); });
  b.info()->setConstructor([](runtime::Args a) -> Ref<runtime::Object> {
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    return runtime::make<T>(numberOr(at(0), 5), numberOr(at(1), 0.5),
                            runtime::fromDynamic<T::Callback>(at(2)), axesOf(at(3)));
  });
  b.rawMethod("reset", 4, [](T* self, runtime::Args a) {
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    self->reset(numberOr(at(0), 5), numberOr(at(1), 0.5), runtime::fromDynamic<T::Callback>(at(2)),
                axesOf(at(3)));
    return Dynamic();
  });
  // Bound by hand because the value crosses as an Int, as it does in the constructor and `reset`.
  runtime::FieldInfo& axes = b.info()->ownField(runtime::Symbol("axes"));
  axes.get = [](runtime::Object* o) { return Dynamic(static_cast<T*>(o)->axes.toInt()); };
  axes.set = [](runtime::Object* o, const Dynamic& v) { static_cast<T*>(o)->axes = FlxAxes(v.asInt()); };
  b.field("active", &T::active)
      .field("offset", &T::offset)
      .field("intensity", &T::intensity)
      .field("onComplete", &T::onComplete)
      .field("_duration", &T::_duration)
      .field("_time", &T::_time)
      .method("start", &T::start, {Dynamic(false)})
      .method("update", &T::update)
      .method("apply", &T::apply)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects::chainable
