#include "flixel/util/FlxTimerManager.h"

#include <algorithm>

#include "flixel/util/FlxArrayUtil.h"
#include "runtime/Bind.h"

namespace flixel::util {

using runtime::Ref;

void FlxTimerManager::construct() {
  visible = false;
  clearOnSwitch_.start(this);
}

void FlxTimerManager::add(FlxTimer* timer) {
  if (!_destroyed && timer) _timers.emplace_back(timer);
}

void FlxTimerManager::remove(FlxTimer* timer) {
  Ref<FlxTimer> target(timer);
  FlxArrayUtil::fastSplice(_timers, target);
}

void FlxTimerManager::clear() {
  // Timers that leave are told, so that a later `start` brings them back.
  std::vector<Ref<FlxTimer>> dropped = std::move(_timers);
  _timers.clear();
  for (const auto& timer : dropped) timer->_inManager = false;
}

void FlxTimerManager::forEach(const std::function<void(FlxTimer*)>& function) {
  for (size_t i = 0; i < _timers.size(); ++i) function(Ref<FlxTimer>(_timers[i]).get());
}

void FlxTimerManager::update(double elapsed) {
  // Swapped out, so that a callback updating this manager gets a list of its
  // own; the storage comes back for the next frame.
  std::vector<Ref<FlxTimer>> looped = std::move(_looped);
  looped.clear();
  for (size_t i = 0; i < _timers.size(); ++i) {
    FlxTimer* timer = _timers[i].get();
    if (!timer->active || timer->finished || timer->time < 0) continue;
    int32_t loopsBefore = timer->_loopsCounter;
    timer->update(elapsed);
    if (timer->_loopsCounter != loopsBefore) looped.emplace_back(timer);
  }
  try {
    for (const auto& timer : looped) timer->onLoopFinished();
  } catch (...) {
    looped.clear();
    _looped = std::move(looped);
    throw;
  }
  looped.clear();
  _looped = std::move(looped);
}

void FlxTimerManager::completeAll() {
  std::vector<Ref<FlxTimer>> remaining;
  for (const auto& timer : _timers)
    if (timer->loops > 0 && timer->active) remaining.push_back(timer);
  for (const auto& timer : remaining) {
    // A callback that stops the timer without finishing it ends its turn.
    for (int32_t fired = 0; !timer->finished && timer->active; ++fired) {
      // Each loop left calls back once, up to a count no honest timer has
      // left; then the timer skips to its last loop, so a script's timer of
      // two billion loops cannot hold the frame for minutes.
      if (fired >= kMostCallbacksEach && timer->loops > 0) timer->_loopsCounter = timer->loops - 1;
      timer->update(timer->get_timeLeft());
      timer->onLoopFinished();
    }
  }
}

void FlxTimerManager::destroy() {
  clear();
  _destroyed = true;
  clearOnSwitch_.stop();
  FlxBasic::destroy();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTimerManager>("flixel.util.FlxTimerManager", "flixel.FlxBasic")
      .constructor<>()
      .getter("_timers", &FlxTimerManager::timers)
      .method("destroy", &FlxTimerManager::destroy)
      .method("update", &FlxTimerManager::update)
      .method("add", &FlxTimerManager::add)
      .method("remove", &FlxTimerManager::remove)
      .method("completeAll", &FlxTimerManager::completeAll)
      .method("clear", &FlxTimerManager::clear)
      .rawMethod("forEach", 1, [](FlxTimerManager* m, runtime::Args args) {
        Ref<runtime::Function> fn(args.empty() ? nullptr : args[0].asFunction());
        if (fn)
          m->forEach([&](FlxTimer* timer) {
            runtime::Dynamic arg(static_cast<runtime::Object*>(timer));
            fn->call(runtime::Args(&arg, 1));
          });
        return runtime::Dynamic();
      });
}

}  // namespace flixel::util
