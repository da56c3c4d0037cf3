#pragma once
// Switches an object's `visible` on and off in a fixed period, by a
// replaceable visibility function, and leaves it at `endVisibility` when the
// tween ends or is cancelled. The object is reached by property access.

#include "flixel/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class FlickerTween : public FlxTween {
  RUNTIME_OBJECT(FlickerTween)
 public:
  // The update rate assumed for a period of 0 or less until the engine core
  // supplies `FlxG.updateFramerate`.
  static constexpr double kFallbackFramerate = 60;

  static bool defaultTweenFunction(FlickerTween* tween);

  void construct(const runtime::Dynamic& options = {}, FlxTweenManager* manager = nullptr);

  FlickerTween* tween(const runtime::Dynamic& basic, double duration, double period);
  void update(double elapsed) override;
  void onEnd() override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  runtime::Dynamic basic;
  // Null means the default function.
  runtime::Ref<runtime::Function> tweenFunction;
  bool endVisibility = true;
  double period = 0.08;
  double ratio = 0.5;
};

}  // namespace flixel::tweens::misc
