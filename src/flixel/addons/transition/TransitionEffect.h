#pragma once
// What a transition plays: a sprite container that picks its camera when it
// starts, remembers the phase it ends in and calls its owner back once,
// after a final delay, when it has finished.

#include "flixel/FlxCamera.h"
#include "flixel/addons/transition/TransitionData.h"
#include "flixel/addons/transition/TransitionPhase.h"
#include "flixel/group/FlxTypedSpriteContainer.h"
#include "runtime/Function.h"

namespace flixel::tweens {
class FlxTween;
}
namespace flixel::util {
class FlxTimer;
}

namespace flixel::addons::transition {

class TransitionEffect : public group::FlxTypedSpriteContainer {
  RUNTIME_OBJECT(TransitionEffect)
 public:
  void construct(runtime::Ref<TransitionData> data);
  // Harmless twice.
  void destroy() override;
  virtual void start(TransitionPhase phase);
  virtual void setStatus(TransitionPhase) {}

  void delayThenFinish();
  void finishTween(tweens::FlxTween* tween);
  void onFinish(util::FlxTimer* timer);

  runtime::Ref<runtime::Function> finishCallback;
  bool finished = false;
  bool _started = false;
  TransitionPhase _endStatus = TransitionPhase::IN;
  double _finalDelayTime = 0;
  runtime::Ref<FlxCamera> _customCamera;
  runtime::Ref<TransitionData> _data;

 private:
  void dropCustomCamera();
  bool destroyed_ = false;
};

}  // namespace flixel::addons::transition
