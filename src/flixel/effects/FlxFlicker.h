#pragma once
// Makes an object blink: toggles its `visible` once per interval for a
// duration, then leaves it at a chosen visibility and reports completion.
// One flicker per object at a time; flickers are pooled and driven by a
// timer of the global timer manager, so they need no update of their own.
//
// A state switch clears the timers, so it also stops every bound flicker
// (visible again, no callbacks): no flicker keeps a finished state's
// objects alive.

#include <unordered_map>

#include "flixel/util/FlxPool.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace flixel {
class FlxObject;
}
namespace flixel::util {
class FlxTimer;
}

namespace flixel::effects {

class FlxFlicker : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxFlicker)
 public:
  using Callback = runtime::Ref<runtime::Function>;

  static util::FlxPool<FlxFlicker> _pool;
  static std::unordered_map<FlxObject*, runtime::Ref<FlxFlicker>> _boundObjects;

  // With `restart` false a running flicker of the object is returned as it is.
  static FlxFlicker* flicker(FlxObject* object, double duration = 1, double interval = 0.04,
                             bool endVisibility = true, bool restart = true, Callback completionCallback = nullptr,
                             Callback progressCallback = nullptr);
  static bool isFlickering(FlxObject* object);
  static void stopFlickering(FlxObject* object);

  void start(FlxObject* object, double duration, double interval, bool endVisibility, Callback completionCallback,
             Callback progressCallback);
  void flickerProgress(util::FlxTimer* timer);
  // These three do nothing on a flicker back in the pool.
  void pause();
  void resume();
  void stop();
  void release();
  void destroy() override;

  runtime::Ref<FlxObject> object;
  bool endVisibility = false;
  runtime::Ref<util::FlxTimer> timer;
  Callback completionCallback;
  Callback progressCallback;
  double duration = 0;
  double interval = 0;

 private:
  static void listenToStateSwitches();
  static void stopAll();
};

}  // namespace flixel::effects
