#pragma once
// Advances the timers it holds each update, then calls the completion
// callbacks of those that finished a loop, so callbacks never disturb the
// walk. The list's order is given up on removal (the last timer fills the
// gap), which keeps removal cheap. Every manager drops its timers when the
// game switches states, so no timer calls back into a state that is gone.

#include <functional>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/util/ClearOnStateSwitch.h"
#include "flixel/util/FlxTimer.h"

namespace flixel::util {

class FlxTimerManager : public FlxBasic {
  RUNTIME_OBJECT(FlxTimerManager)
 public:
  void construct();

  void update(double elapsed) override;
  void destroy() override;
  void add(FlxTimer* timer);
  void remove(FlxTimer* timer);
  // Runs every remaining loop of each finite active timer, callbacks included
  // (past `kMostCallbacksEach` loops of one timer, only its last).
  void completeAll();
  static constexpr int32_t kMostCallbacksEach = 100000;
  // Drops every timer without callbacks; this is what a state switch does.
  void clear();
  void forEach(const std::function<void(FlxTimer*)>& function);

  const std::vector<runtime::Ref<FlxTimer>>& timers() const { return _timers; }

 private:
  std::vector<runtime::Ref<FlxTimer>> _timers;
  // Reused between updates so that a steady frame allocates nothing.
  std::vector<runtime::Ref<FlxTimer>> _looped;
  bool _destroyed = false;
  ClearOnStateSwitch clearOnSwitch_;
};

}  // namespace flixel::util
