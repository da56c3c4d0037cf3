#pragma once
// Calls a manager's `clear` each time the game is about to switch states,
// so no timer or tween of a state that is gone runs on. It is a member of
// the manager it clears and holds that manager weakly: listening never keeps
// a manager alive, and it stops listening when it stops or dies.

#include <functional>

#include "flixel/util/FlxSignal.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace flixel::util {

class ClearOnStateSwitch {
 public:
  ClearOnStateSwitch() = default;
  ClearOnStateSwitch(const ClearOnStateSwitch&) = delete;
  ClearOnStateSwitch& operator=(const ClearOnStateSwitch&) = delete;
  ~ClearOnStateSwitch() { stop(); }

  // Nothing happens before the game's signals exist.
  template <class Manager>
  void start(Manager* manager) {
    runtime::WeakRef<Manager> weak(manager);
    const ClearOnStateSwitch* self = this;
    // A manager stopped earlier in the same dispatch is still called once;
    // it then does nothing.
    start([weak, self] {
      Manager* live = weak.get();
      if (live && self->listener_) live->clear();
    });
  }
  void stop();

 private:
  void start(std::function<void()> clear);

  runtime::Ref<FlxBaseSignal> signal_;
  runtime::Ref<runtime::Function> listener_;
};

}  // namespace flixel::util
