#pragma once
// Interpolates one number and hands it to a callback after every update,
// the start delay included (it then hands on the start value).

#include "flixel/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class NumTween : public FlxTween {
  RUNTIME_OBJECT(NumTween)
 public:
  using FlxTween::construct;

  NumTween* tween(double fromValue, double toValue, double duration, runtime::Ref<runtime::Function> tweenFunction);
  void update(double elapsed) override;
  void destroy() override;

  double value = 0;
  runtime::Ref<runtime::Function> _tweenFunction;
  double _start = 0;
  double _range = 0;
};

}  // namespace flixel::tweens::misc
