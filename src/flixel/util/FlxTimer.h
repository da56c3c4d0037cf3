#pragma once
// A timer counts game time in loops of a fixed length and calls its
// completion callback at the end of a loop. Timers do not update
// themselves: their manager advances them.

#include <cstdint>

#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"

namespace flixel::util {

class FlxTimerManager;

class FlxTimer : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(FlxTimer)
 public:
  // The manager of timers made without one; set by the plug-in front end.
  static runtime::Ref<FlxTimerManager> globalManager;

  // A one-loop timer calling `callback()`.
  static runtime::Ref<FlxTimer> wait(double time, runtime::Ref<runtime::Function> callback);
  // `callback(elapsedLoops)` after each loop; 0 loops run endlessly.
  static runtime::Ref<FlxTimer> loop(double time, runtime::Ref<runtime::Function> callback, int32_t loops);

  // Without a manager the timer uses `globalManager` as it is now.
  void construct(FlxTimerManager* manager = nullptr);

  // Negative time and loops count as their absolute values.
  FlxTimer* start(double time = 1, runtime::Ref<runtime::Function> onComplete = nullptr, int32_t loops = 1);
  // Starts again with the same callback and loops; a negative time keeps it.
  FlxTimer* reset(double newTime = -1);
  // Stops at once, without the callback.
  void cancel();
  // Drops the callback only: the timer stays in its manager.
  void destroy() override;
  void update(double elapsed);
  void onLoopFinished();

  double get_timeLeft() const { return time - _timeCounter; }
  double get_elapsedTime() const { return _timeCounter; }
  int32_t get_loopsLeft() const { return runtime::num::sub(loops, _loopsCounter); }
  int32_t get_elapsedLoops() const { return _loopsCounter; }
  double get_progress() const { return time > 0 ? _timeCounter / time : 0; }
  FlxTimerManager* get_manager() const { return manager.get(); }

  // The manager owns its timers, so a timer refers to it weakly.
  runtime::WeakRef<FlxTimerManager> manager;
  double time = 0;
  int32_t loops = 0;
  bool active = false;
  bool finished = false;
  runtime::Ref<runtime::Function> onComplete;
  double _timeCounter = 0;
  int32_t _loopsCounter = 0;
  bool _inManager = false;

 private:
  // Counts at once the loops owed past those one update counts one by one.
  void completeOwedLoops();
};

}  // namespace flixel::util
