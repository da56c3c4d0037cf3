#include "flixel/util/FlxTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"
#include "runtime/StaticGuards.h"

namespace flixel::util {

using runtime::Dynamic;
using runtime::Function;
using runtime::Ref;

Ref<FlxTimerManager> FlxTimer::globalManager;

Ref<FlxTimer> FlxTimer::wait(double time, Ref<Function> callback) {
  auto timer = runtime::make<FlxTimer>();
  timer->start(time, runtime::makeFunction([callback](runtime::Args) {
    if (callback) callback->call();
    return Dynamic();
  }));
  return timer;
}

Ref<FlxTimer> FlxTimer::loop(double time, Ref<Function> callback, int32_t loops) {
  auto timer = runtime::make<FlxTimer>();
  timer->start(time, runtime::makeFunction([callback](runtime::Args args) {
    auto* self = args.empty() ? nullptr : args[0].as<FlxTimer>();
    if (callback && self) {
      Dynamic elapsedLoops(self->get_elapsedLoops());
      callback->call(runtime::Args(&elapsedLoops, 1));
    }
    return Dynamic();
  }), loops);
  return timer;
}

void FlxTimer::construct(FlxTimerManager* manager_) {
  manager = runtime::WeakRef<FlxTimerManager>(manager_ ? manager_ : globalManager.get());
}

FlxTimer* FlxTimer::start(double time_, Ref<Function> onComplete_, int32_t loops_) {
  if (Ref<FlxTimerManager> m = manager.lock(); m && !_inManager) {
    m->add(this);
    _inManager = true;
  }
  time = std::fabs(time_);
  active = true;
  finished = false;
  loops = loops_ == INT32_MIN ? INT32_MAX : std::abs(loops_);
  onComplete = std::move(onComplete_);
  _timeCounter = 0;
  _loopsCounter = 0;
  return this;
}

FlxTimer* FlxTimer::reset(double newTime) {
  if (newTime < 0) newTime = time;
  return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
  finished = true;
  active = false;
  if (Ref<FlxTimerManager> m = manager.lock(); m && _inManager) {
    m->remove(this);
    _inManager = false;
  }
}

void FlxTimer::destroy() { onComplete.reset(); }

namespace {

// Far more than a frame of any honest timer completes; past it the loops a
// tiny time (a script's, or a flicker's) owes are counted at once, so that
// no count of loops makes one update long.
constexpr int kLoopsCountedOneByOne = 1024;

}  // namespace

void FlxTimer::update(double elapsed) {
  _timeCounter += elapsed;
  for (int counted = 0; _timeCounter >= time && active && !finished; ++counted) {
    if (counted == kLoopsCountedOneByOne) {
      completeOwedLoops();
      return;
    }
    double before = _timeCounter;
    _loopsCounter = runtime::num::add(_loopsCounter, 1);
    _timeCounter -= time;
    if (loops > 0 && _loopsCounter >= loops) finished = true;
    // An endless loop of no length (or one too short to change the counter)
    // would repeat forever: such a timer completes one loop per update.
    if (loops == 0 && _timeCounter >= before) break;
  }
}

// Only a timer whose every loop so far shrank the counter gets here, so an
// endless one has a time above zero and owes fewer than 2^54 loops.
void FlxTimer::completeOwedLoops() {
  const double owed = time > 0 ? std::floor(_timeCounter / time) : INFINITY;
  if (loops > 0 && owed >= double(loops) - _loopsCounter) {
    _timeCounter = std::max(0.0, _timeCounter - (double(loops) - _loopsCounter) * time);
    _loopsCounter = loops;
    finished = true;
    return;
  }
  _loopsCounter = runtime::num::add(_loopsCounter, static_cast<int32_t>(static_cast<uint64_t>(owed)));
  _timeCounter = std::fmod(_timeCounter, time);
}

void FlxTimer::onLoopFinished() {
  Ref<FlxTimer> keepAlive(this);
  if (finished) cancel();
  if (Ref<Function> callback = onComplete) {
    Dynamic self(static_cast<runtime::Object*>(this));
    callback->call(runtime::Args(&self, 1));
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTimer>("flixel.util.FlxTimer")
      .constructor<FlxTimerManager*>({Dynamic()})
      .staticMethod("wait", &FlxTimer::wait)
      .staticMethod("loop", &FlxTimer::loop, {0})
      .staticField("globalManager", &FlxTimer::globalManager)
      .getter("manager", &FlxTimer::get_manager)
      .field("time", &FlxTimer::time)
      .field("loops", &FlxTimer::loops)
      .field("active", &FlxTimer::active)
      .field("finished", &FlxTimer::finished)
      .field("onComplete", &FlxTimer::onComplete)
      .field("_timeCounter", &FlxTimer::_timeCounter)
      .field("_loopsCounter", &FlxTimer::_loopsCounter)
      .field("_inManager", &FlxTimer::_inManager)
      .getter("timeLeft", &FlxTimer::get_timeLeft)
      .getter("elapsedTime", &FlxTimer::get_elapsedTime)
      .getter("loopsLeft", &FlxTimer::get_loopsLeft)
      .getter("elapsedLoops", &FlxTimer::get_elapsedLoops)
      .getter("progress", &FlxTimer::get_progress)
      .method("destroy", &FlxTimer::destroy)
      .method("start", &FlxTimer::start, {1.0, Dynamic(), 1})
      .method("reset", &FlxTimer::reset, {-1.0})
      .method("cancel", &FlxTimer::cancel)
      .method("update", &FlxTimer::update)
      .method("onLoopFinished", &FlxTimer::onLoopFinished)
      .method("get_timeLeft", &FlxTimer::get_timeLeft)
      .method("get_elapsedTime", &FlxTimer::get_elapsedTime)
      .method("get_loopsLeft", &FlxTimer::get_loopsLeft)
      .method("get_elapsedLoops", &FlxTimer::get_elapsedLoops)
      .method("get_progress", &FlxTimer::get_progress);
  // Every timer of the game starts through it; without it none would run.
  runtime::StaticGuards::neverNull("flixel.util.FlxTimer", {"globalManager"});
}

}  // namespace flixel::util
