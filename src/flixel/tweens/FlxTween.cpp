/*
 * Runs the clock, callbacks and chaining that tweens share. The static shortcuts pass creation to
 * globalManager. From then on update advances the clock, works out scale and raises finished,
 * while finish counts the run and then ends, removes or restarts the tween by its type. When a
 * tween ends or is cancelled, it starts the next one in its chain and hands over the rest of the
 * list. Callbacks can destroy the tween at work, so several methods hold a reference to it while
 * they run.
 */
#include "flixel/tweens/FlxTween.h"

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/StaticGuards.h"

namespace flixel::tweens {

using runtime::Dynamic;
using runtime::Ref;

// The shortcuts read this at each call, so a replacement serves later calls while existing tweens
// keep their own manager.
Ref<FlxTweenManager> FlxTween::globalManager = runtime::make<FlxTweenManager>();

namespace {

// max(x, 0) that keeps a NaN, as the progress arithmetic expects.
double atLeastZero(double x) { return x < 0 ? 0 : x; }

const runtime::Symbol kType("type");

}  // namespace

Ref<FlxTween> FlxTween::tween(const Dynamic& object, const Dynamic& values, double duration, const Dynamic& options) {
  return globalManager->tween(object, values, duration, options);
}
Ref<FlxTween> FlxTween::num(double fromValue, double toValue, double duration, const Dynamic& options,
                            Ref<runtime::Function> tweenFunction) {
  return globalManager->num(fromValue, toValue, duration, options, std::move(tweenFunction));
}
Ref<FlxTween> FlxTween::angle(const Dynamic& sprite, double fromAngle, double toAngle, double duration,
                              const Dynamic& options) {
  return globalManager->angle(sprite, fromAngle, toAngle, duration, options);
}
Ref<FlxTween> FlxTween::color(const Dynamic& sprite, double duration, uint32_t fromColor, uint32_t toColor,
                              const Dynamic& options) {
  return globalManager->color(sprite, duration, fromColor, toColor, options);
}
Ref<FlxTween> FlxTween::flicker(const Dynamic& basic, double duration, double period, const Dynamic& options) {
  return globalManager->flicker(basic, duration, period, options);
}
bool FlxTween::isFlickering(const Dynamic& basic) { return globalManager->isFlickering(basic); }
void FlxTween::stopFlickering(const Dynamic& basic) { globalManager->stopFlickering(basic); }
void FlxTween::cancelTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths) {
  globalManager->cancelTweensOf(object, fieldPaths);
}
void FlxTween::completeTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths) {
  globalManager->completeTweensOf(object, fieldPaths);
}

Dynamic FlxTween::resolveTweenOptions(const Dynamic& options) {
  if (options.isNull()) return Dynamic(runtime::makeAnon({{kType, Dynamic(ONESHOT)}}));
  // The default is written into the caller's own object, so it is still there if the same options
  // are used for another tween.
  if (runtime::Reflect::field(options, kType).isNull()) runtime::Reflect::setField(options, kType, Dynamic(ONESHOT));
  return options;
}

void FlxTween::construct(const Dynamic& rawOptions, FlxTweenManager* owner) {
  Dynamic options = resolveTweenOptions(rawOptions);
  using runtime::Reflect;
  // Goes through the setter so that a zero or bare BACKWARD type is put in order and the direction
  // is set.
  set_type(Reflect::field(options, kType).asInt());
  onStart = Ref<runtime::Function>(Reflect::field(options, "onStart").asFunction());
  onUpdate = Ref<runtime::Function>(Reflect::field(options, "onUpdate").asFunction());
  onComplete = Ref<runtime::Function>(Reflect::field(options, "onComplete").asFunction());
  ease = Ref<runtime::Function>(Reflect::field(options, "ease").asFunction());
  setDelays(Reflect::field(options, "startDelay"), Reflect::field(options, "loopDelay"));
  // A tween created without an owner belongs to the global manager of that moment.
  manager = owner ? owner : globalManager.get();
}

// Callers must check that ease is set. The argument list points at a local value and is valid only
// during the call.
double FlxTween::applyEase(double value) {
  Dynamic arg(value);
  return ease->call(runtime::Args(&arg, 1)).asFloat();
}

void FlxTween::callback(const Ref<runtime::Function>& fn) {
  if (!fn) return;
  Ref<runtime::Function> keep = fn;  // the callback may destroy this tween
  Dynamic self(static_cast<runtime::Object*>(this));
  keep->call(runtime::Args(&self, 1));
}

FlxTween* FlxTween::start() {
  // Cleared first, or a later set_active would start the tween a second time.
  _waitingForRestart = false;
  _secondsSinceStart = 0;
  // The first run waits for startDelay, and runs after a completed one wait for loopDelay.
  _delayToUse = executions > 0 ? loopDelay : startDelay;
  // A tween without length is switched off at once. One started by a chain must still go through
  // update and finish, or the tweens behind it would not get their turn.
  if (duration == 0 && !_startedByChain) {
    active = false;
    return this;
  }
  active = true;
  _running = false;
  finished = false;
  return this;
}

void FlxTween::update(double elapsed) {
  _secondsSinceStart += elapsed;
  double delay = executions > 0 ? loopDelay : startDelay;
  // During the delay nothing changes and no callback fires.
  if (_secondsSinceStart < delay) return;
  // With a delay of 0.5 and a duration of 2, a clock of 1.5 gives 0.5.
  scale = atLeastZero(_secondsSinceStart - delay) / duration;
  if (ease) scale = applyEase(scale);
  // Reversed after easing, so a backward run retraces the forward curve exactly.
  if (backward) scale = 1 - scale;
  if (_secondsSinceStart > delay && !_running) {
    // Set before the callback, so onStart fires once per run; start clears it for the next.
    _running = true;
    callback(onStart);
  }
  if (_secondsSinceStart >= delay + duration) {
    // Replaces the eased value, so curves that stop just short of their goal, such as expoOut,
    // still land exactly. This last step returns without calling onUpdate.
    scale = backward ? 0 : 1;
    finished = true;
    return;
  }
  callback(onUpdate);
}

void FlxTween::finish() {
  // Keeps the tween alive while its callback and the removal from the manager may drop other
  // references.
  Ref<FlxTween> keep(this);
  // Counted before onComplete, so the callback already sees this run included.
  executions++;
  callback(onComplete);
  // Masks out the direction bit, so a backward one-shot is still handled as a one-shot.
  int32_t kind = type & ~BACKWARD;
  if (kind == PERSIST || kind == ONESHOT) {
    // Has to precede the removal, because the chain needs this tween's manager and list, which
    // destroy clears.
    onEnd();
    // Parks the clock at the end of the run, so after a first run get_percent reads 1.
    _secondsSinceStart = startDelay + duration;
    // A persistent tween stays with its manager and can be started again.
    if (kind == ONESHOT)
      if (FlxTweenManager* owner = manager.get()) owner->remove(this);
    return;
  }
  if (kind == LOOPING || kind == PINGPONG) {
    _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
    // A run that reached 1.25 seconds of a 1-second duration without delay has 0.25 left over, and
    // scale becomes 0.25.
    scale = atLeastZero(_secondsSinceStart - _delayToUse) / duration;
    if (ease && scale > 0 && scale < 1) scale = applyEase(scale);
    if (kind == PINGPONG) {
      // The direction flips after each run, and the left-over scale is mirrored to match: 0.25
      // becomes 0.75 when the next run goes backward.
      backward = !backward;
      if (backward) scale = 1 - scale;
    }
    restart();
  }
}

void FlxTween::onEnd() {
  // This tween is switched off before the next in the chain starts.
  setVarsOnEnd();
  processTweenChain();
}

void FlxTween::setVarsOnEnd() {
  set_active(false);
  _running = false;
  finished = true;
}

void FlxTween::cancel() {
  // A destroyed tween has already given up its manager and chain, so cancelling it again does
  // nothing.
  if (_destroyed) return;
  Ref<FlxTween> keep(this);
  // Cancelling skips onComplete but still starts the next tween of the chain; cancelChain is the
  // way to stop them all.
  onEnd();
  if (FlxTweenManager* owner = manager.get()) owner->remove(this);
}

void FlxTween::cancelChain() {
  // Goes to the running end of the chain first and cancels on the way back.
  if (_nextTweenInChain) _nextTweenInChain->cancelChain();
  // Dropped before cancel, whose onEnd would otherwise start the next tween.
  _chainedTweens = nullptr;
  cancel();
}

// An inactive tween only notes the wish; set_active carries it out once the tween is switched on
// again.
void FlxTween::restart() {
  if (active)
    start();
  else
    _waitingForRestart = true;
}

FlxTween* FlxTween::then(FlxTween* tween) { return addChainedTween(tween); }

FlxTween* FlxTween::wait(double delay) {
  // The pause is an ordinary tween from 0 to 0, so it takes its turn in the chain like the others.
  return addChainedTween(FlxTween::num(0, 0, delay).get());
}

FlxTween* FlxTween::addChainedTween(FlxTween* tween) {
  if (!tween) return this;
  // The manager may hold the last other reference, and it is about to let go.
  Ref<FlxTween> keep(tween);
  tween->setVarsOnEnd();
  // The false keeps the tween from being destroyed, since it has to run later.
  if (FlxTweenManager* owner = tween->manager.get()) owner->remove(tween, false);
  if (!_chainedTweens) _chainedTweens = runtime::makeArray();
  _chainedTweens->push(Dynamic(static_cast<runtime::Object*>(tween)));
  return this;
}

void FlxTween::setChain(Ref<runtime::Array> tweens) {
  if (!tweens) return;
  if (!_chainedTweens) {
    // The first list is taken over as it is, not copied, so it stays shared with whoever passed it
    // in.
    _chainedTweens = std::move(tweens);
    return;
  }
  // Joins into a new array and leaves both old lists unchanged.
  _chainedTweens = _chainedTweens->concat(*tweens);
}

void FlxTween::processTweenChain() {
  if (!_chainedTweens || _chainedTweens->items.empty()) return;
  // Takes out the first entry, so what remains is exactly what the next tween must carry on. With
  // two tweens chained, the first is started and receives a list holding only the second.
  Ref<FlxTween> next(_chainedTweens->shift().as<FlxTween>());
  // Remembered so that cancelChain can find the tween now running.
  _nextTweenInChain = next;
  if (next) doNextTween(next.get());
  // The remainder has been passed on, so keeping it here would start those tweens twice.
  _chainedTweens = nullptr;
}

void FlxTween::doNextTween(FlxTween* tween) {
  if (!tween->active) {
    // Must be set before start, which reads it to decide about a duration of 0.
    tween->_startedByChain = true;
    tween->start();
    // The tween now lives in this manager's list, so it must answer to it:
    // else its own removal at the end would miss the list it is in.
    if (FlxTweenManager* owner = manager.get()) {
      tween->manager = owner;
      owner->add(tween);
    }
  }
  // Happens even if the tween was already running; the rest is queued behind any chain of its own.
  if (_chainedTweens) tween->setChain(_chainedTweens);
}

FlxTween* FlxTween::setDelays(const Dynamic& start, const Dynamic& loop) {
  set_startDelay(start.asFloat());
  set_loopDelay(loop.asFloat());
  return this;
}

bool FlxTween::set_active(bool value) {
  // Written before restart, which looks at this field to choose between starting and waiting.
  active = value;
  if (_waitingForRestart) restart();
  return value;
}

// A type of 0 means ONESHOT, and BACKWARD alone becomes PERSIST with BACKWARD, so such a tween
// stays with its manager after it ends.
int32_t FlxTween::set_type(int32_t value) {
  if (value == 0)
    value = ONESHOT;
  else if (value == BACKWARD)
    value = PERSIST | BACKWARD;
  type = value;
  // Only the starting direction comes from the type; finish flips the flag for PINGPONG without
  // touching the type.
  backward = (type & BACKWARD) != 0;
  return type;
}

double FlxTween::set_startDelay(double value) {
  double d = std::fabs(value);
  // Once a run is complete, the delay in use is the loop delay, so a new start delay must not
  // replace it. A negative value counts by its size: -0.5 becomes 0.5.
  if (executions == 0) _delayToUse = d;
  return startDelay = d;
}

double FlxTween::set_loopDelay(double value) {
  double d = std::fabs(value);
  if (executions > 0) {
    double t = atLeastZero(_secondsSinceStart - _delayToUse);
    _secondsSinceStart = (t / duration) * duration + atLeastZero(d - loopDelay);
    _delayToUse = d;
  }
  // Stored last because the lines above still need the old delay.
  return loopDelay = d;
}

// Linear progress without easing or direction, unlike scale; it reads 0 throughout the delay.
double FlxTween::get_percent() const { return atLeastZero(_secondsSinceStart - _delayToUse) / duration; }

// Undoes get_percent: with a duration of 2 and a delay of 0.5, setting 0.5 puts the clock at 1.5.
double FlxTween::set_percent(double value) { return _secondsSinceStart = duration * value + _delayToUse; }

double FlxTween::get_time() const { return atLeastZero(_secondsSinceStart - _delayToUse); }

// A bare tween drives no field, so it matches no object.
bool FlxTween::isTweenOf(const Dynamic&, const Dynamic&) { return false; }

void FlxTween::destroy() {
  // Stays set for good and makes cancel do nothing from here on.
  _destroyed = true;
  ease = nullptr;
  // Callbacks and chains may refer back to this tween, so letting go of them breaks such reference
  // cycles.
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  manager = nullptr;
  _chainedTweens = nullptr;
  _nextTweenInChain = nullptr;
}

namespace {

// Shortcuts with many parameters forward by name, so the manager's own
// defaults apply.
std::function<Dynamic(runtime::Args)> forwardToGlobal(const char* name) {
  runtime::Symbol method(name);
  return [method](runtime::Args args) {
    // The manager is looked up when the script calls, so a replaced globalManager is respected.
    return runtime::Reflect::call(Dynamic(FlxTween::globalManager), method, args);
  };
}

std::vector<std::string> pathsArg(const Dynamic& v) { return runtime::fromDynamic<std::vector<std::string>>(v); }

}  // namespace

RUNTIME_REGISTER() {
  using T = FlxTween;
  // Names with both a field and a setter are read directly but written through the setter, so a
  // script's write gets the same adjustments as one from C++. The manager has only a getter here,
  // so scripts can read it but not assign it.
  runtime::ClassBuilder<T>("flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .getter("manager", &T::get_manager)
      .field("active", &T::active)
      .setter("active", &T::set_active)
      .field("duration", &T::duration)
      .field("ease", &T::ease)
      .field("onStart", &T::onStart)
      .field("onUpdate", &T::onUpdate)
      .field("onComplete", &T::onComplete)
      .field("type", &T::type)
      .setter("type", &T::set_type)
      .property("percent", &T::get_percent, &T::set_percent)
      .field("finished", &T::finished)
      .field("scale", &T::scale)
      .field("backward", &T::backward)
      .getter("time", &T::get_time)
      .field("executions", &T::executions)
      .field("startDelay", &T::startDelay)
      .setter("startDelay", &T::set_startDelay)
      .field("loopDelay", &T::loopDelay)
      .setter("loopDelay", &T::set_loopDelay)
      .field("_secondsSinceStart", &T::_secondsSinceStart)
      .field("_delayToUse", &T::_delayToUse)
      .field("_running", &T::_running)
      .field("_waitingForRestart", &T::_waitingForRestart)
      .field("_chainedTweens", &T::_chainedTweens)
      .field("_nextTweenInChain", &T::_nextTweenInChain)
      .method("destroy", &T::destroy)
      .method("update", &T::update)
      .method("start", &T::start)
      .method("onEnd", &T::onEnd)
      .method("isTweenOf", &T::isTweenOf)
      .method("finish", &T::finish)
      .method("setVarsOnEnd", &T::setVarsOnEnd)
      .method("cancel", &T::cancel)
      .method("cancelChain", &T::cancelChain)
      .method("restart", &T::restart)
      .method("then", &T::then)
      .method("wait", &T::wait)
      .method("addChainedTween", &T::addChainedTween)
      .method("setChain", &T::setChain)
      .method("processTweenChain", &T::processTweenChain)
      .method("doNextTween", &T::doNextTween)
      .method("setDelays", &T::setDelays)
      .method("set_active", &T::set_active)
      .method("set_type", &T::set_type)
      .method("set_startDelay", &T::set_startDelay)
      .method("set_loopDelay", &T::set_loopDelay)
      .method("get_percent", &T::get_percent)
      .method("set_percent", &T::set_percent)
      .method("get_time", &T::get_time)
      .staticProperty("PERSIST", +[] { return FlxTween::PERSIST; })
      .staticProperty("LOOPING", +[] { return FlxTween::LOOPING; })
      .staticProperty("PINGPONG", +[] { return FlxTween::PINGPONG; })
      .staticProperty("ONESHOT", +[] { return FlxTween::ONESHOT; })
      .staticProperty("BACKWARD", +[] { return FlxTween::BACKWARD; })
      .staticProperty("globalManager", +[] { return FlxTween::globalManager; },
                      +[](Ref<FlxTweenManager> m) { FlxTween::globalManager = std::move(m); })
      .staticMethod("resolveTweenOptions", &T::resolveTweenOptions)
      .staticMethod("tween", &T::tween, {Dynamic(1), Dynamic()})
      .staticMethod("num", +[](double from, double to, double duration, Dynamic options, Ref<runtime::Function> fn) {
        return FlxTween::num(from, to, duration, options, std::move(fn));
      }, {Dynamic(1), Dynamic(), Dynamic()})
      .staticMethod("angle", &T::angle, {Dynamic(1), Dynamic()})
      .staticMethod("color", &T::color, {Dynamic(1), Dynamic(), Dynamic(), Dynamic()})
      .staticMethod("flicker", &T::flicker, {Dynamic(1), Dynamic(0.08), Dynamic()})
      .staticMethod("isFlickering", &T::isFlickering)
      .staticMethod("stopFlickering", &T::stopFlickering)
      .rawStaticMethod("shake", 5, forwardToGlobal("shake"))
      .rawStaticMethod("linearMotion", 8, forwardToGlobal("linearMotion"))
      .rawStaticMethod("quadMotion", 10, forwardToGlobal("quadMotion"))
      .rawStaticMethod("cubicMotion", 11, forwardToGlobal("cubicMotion"))
      .rawStaticMethod("circularMotion", 9, forwardToGlobal("circularMotion"))
      .rawStaticMethod("linearPath", 5, forwardToGlobal("linearPath"))
      .rawStaticMethod("quadPath", 5, forwardToGlobal("quadPath"))
      .staticMethod("cancelTweensOf", +[](Dynamic object, Dynamic paths) { FlxTween::cancelTweensOf(object, pathsArg(paths)); })
      .staticMethod("completeTweensOf", +[](Dynamic object, Dynamic paths) { FlxTween::completeTweensOf(object, pathsArg(paths)); });
  // Every tween of the game starts through it.
  runtime::StaticGuards::neverNull("flixel.tweens.FlxTween", {"globalManager"});
}

}  // namespace flixel::tweens
