/*
 * Blinks objects by letting a looping timer toggle `visible`, with a static map from each object
 * to its running flicker. flicker() takes an instance from the pool, starts it and binds it; each
 * timer loop then enters flickerProgress(), which toggles, reports progress and, on the last loop,
 * applies the end visibility and reports completion. Both that path and stop() end in release(),
 * which unbinds the flicker and returns it to the pool. Callbacks may stop or restart a flicker
 * while it is running, so methods hold extra references across them.
 */
#include "flixel/effects/FlxFlicker.h"

#include <cmath>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace flixel::effects {

using runtime::Dynamic;
using runtime::Ref;

util::FlxPool<FlxFlicker> FlxFlicker::_pool(util::PoolFactory<FlxFlicker>::fromFunction([] {
  return runtime::make<FlxFlicker>();
}));
std::unordered_map<FlxObject*, Ref<FlxFlicker>> FlxFlicker::_boundObjects;

namespace {

// Remembers which signal already carries the listener, so that repeated flickers do not add it
// again.
Ref<util::FlxBaseSignal>& switchSignal() {
  static Ref<util::FlxBaseSignal> signal;
  return signal;
}

void call(const FlxFlicker::Callback& callback, FlxFlicker* flicker) {
  if (!callback) return;
  // `callback` refers to the flicker's own field, which the called function may clear by stopping
  // the flicker; this copy keeps the function alive until it returns.
  Ref<runtime::Function> keep = callback;
  Dynamic arg(static_cast<runtime::Object*>(flicker));
  keep->call(runtime::Args(&arg, 1));
}

}  // namespace

void FlxFlicker::listenToStateSwitches() {
  if (!FlxG::signals || switchSignal() == FlxG::signals->preStateSwitch.signal()) return;
  switchSignal() = FlxG::signals->preStateSwitch.signal();
  switchSignal()->add(runtime::makeFunction([](runtime::Args) {
    stopAll();
    return Dynamic();
  }));
}

void FlxFlicker::stopAll() {
  // stop() erases from `_boundObjects` through release(), which would invalidate an iterator over
  // the map, so the flickers are copied out first.
  std::vector<Ref<FlxFlicker>> running;
  running.reserve(_boundObjects.size());
  for (const auto& [object, flicker] : _boundObjects) running.push_back(flicker);
  for (const auto& flicker : running) flicker->stop();
}

FlxFlicker* FlxFlicker::flicker(FlxObject* object, double duration, double interval, bool endVisibility, bool restart,
                                Callback completionCallback, Callback progressCallback) {
  if (!object) return nullptr;
  if (auto bound = _boundObjects.find(object); bound != _boundObjects.end()) {
    if (!restart) return bound->second.get();
    // The old flicker ends through stop(): the object becomes visible and the old completion
    // callback is not called.
    stopFlickering(object);
  }
  if (interval <= 0) interval = FlxG::elapsed;
  // Before the first step the elapsed time is still 0; a 1 s flicker would
  // then run 1 / 0 loops, which is endless.
  if (interval <= 0) interval = 1.0 / (FlxG::updateFramerate > 0 ? FlxG::updateFramerate : 60);
  listenToStateSwitches();
  Ref<FlxFlicker> flicker = _pool.get();
  flicker->start(object, duration, interval, endVisibility, std::move(completionCallback), std::move(progressCallback));
  _boundObjects[object] = flicker;
  return flicker.get();
}

bool FlxFlicker::isFlickering(FlxObject* object) { return object && _boundObjects.count(object) > 0; }

void FlxFlicker::stopFlickering(FlxObject* object) {
  if (!object) return;
  auto bound = _boundObjects.find(object);
  // The temporary reference outlives the map entry that stop() erases.
  if (bound != _boundObjects.end()) Ref<FlxFlicker>(bound->second)->stop();
}

void FlxFlicker::start(FlxObject* object_, double duration_, double interval_, bool endVisibility_,
                       Callback completionCallback_, Callback progressCallback_) {
  object = object_;
  duration = duration_;
  interval = interval_;
  endVisibility = endVisibility_;
  completionCallback = std::move(completionCallback_);
  progressCallback = std::move(progressCallback_);
  // The timer's callback holds the flicker weakly: the pool owns it.
  runtime::WeakRef<FlxFlicker> self(this);
  auto onLoop = runtime::makeFunction([self](runtime::Args args) {
    if (FlxFlicker* flicker = self.get()) flicker->flickerProgress(args.empty() ? nullptr : args[0].as<util::FlxTimer>());
    return Dynamic();
  });
  timer = runtime::make<util::FlxTimer>();
  // One loop is one toggle: a duration of 1 at an interval of 0.04 gives 25. With 0 loops
  // flickerProgress() never reaches its completion part.
  timer->start(interval, onLoop, runtime::num::checkedInt(duration / interval));
}

void FlxFlicker::flickerProgress(util::FlxTimer* caller) {
  Ref<FlxFlicker> keep(this);
  if (!object) return;
  // The progress callback may stop the flicker and clear `object`, so the target is held
  // separately for the steps after it.
  Ref<FlxObject> target = object;
  target->set_visible(!target->visible);
  call(progressCallback, this);
  // Past this point it is the last loop. An odd number of toggles, such as 25, leaves a visible
  // object hidden, hence the explicit end visibility below.
  if (!caller || caller->loops <= 0 || caller->_loopsCounter != caller->loops) return;
  target->set_visible(endVisibility);
  call(completionCallback, this);
  // If a callback stopped this flicker, or it was reused with a new timer, `timer` is no longer
  // the caller and the newer run must not be released.
  if (caller == timer.get()) release();
}

void FlxFlicker::pause() {
  if (timer) timer->active = false;
}

void FlxFlicker::resume() {
  if (timer) timer->active = true;
}

void FlxFlicker::stop() {
  // Both are null after destroy(), so a second stop() does not put the flicker into the pool
  // twice.
  if (!object && !timer) return;
  Ref<FlxFlicker> keep(this);
  if (timer) timer->cancel();
  if (object) object->set_visible(true);
  release();
}

// Must run while `object` is still set, since it is the key to the map entry. The entry is erased
// only if it still points to this flicker, as another one may have been bound to the object since.
void FlxFlicker::release() {
  Ref<FlxFlicker> keep(this);
  if (object) {
    auto bound = _boundObjects.find(object.get());
    if (bound != _boundObjects.end() && bound->second.get() == this) _boundObjects.erase(bound);
  }
  _pool.put(this);
}

// Drops the references so that an idle flicker keeps no object, timer or callback alive. The null
// `object` and `timer` are also what the other methods test to recognise it.
void FlxFlicker::destroy() {
  object = nullptr;
  timer = nullptr;
  completionCallback = nullptr;
  progressCallback = nullptr;
}

RUNTIME_REGISTER() {
  using T = FlxFlicker;
  // The defaults below repeat those of the C++ declaration, from `duration` to the two callbacks,
  // and must be changed together with them.
  const Dynamic none;
  runtime::ClassBuilder<T>("flixel.effects.FlxFlicker")
      .constructor<>()
      .staticMethod("flicker", &T::flicker,
                    {Dynamic(1), Dynamic(0.04), Dynamic(true), Dynamic(true), none, none})
      .staticMethod("isFlickering", &T::isFlickering)
      .staticMethod("stopFlickering", &T::stopFlickering)
      .field("object", &T::object)
      .field("endVisibility", &T::endVisibility)
      .field("timer", &T::timer)
      .field("completionCallback", &T::completionCallback)
      .field("progressCallback", &T::progressCallback)
      .field("duration", &T::duration)
      .field("interval", &T::interval)
      .method("start", &T::start)
      .method("flickerProgress", &T::flickerProgress)
      .method("pause", &T::pause)
      .method("resume", &T::resume)
      .method("stop", &T::stop)
      .method("release", &T::release)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::effects
