#pragma once
// Turns a sprite's `angle` (by property access) from one angle to another;
// the sprite shows the angle reduced modulo 360, the tween keeps it whole.

#include "flixel/tweens/FlxTween.h"

namespace flixel::tweens::misc {

class AngleTween : public FlxTween {
  RUNTIME_OBJECT(AngleTween)
 public:
  using FlxTween::construct;

  AngleTween* tween(double fromAngle, double toAngle, double duration, const runtime::Dynamic& sprite);
  void update(double elapsed) override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  double angle = 0;
  runtime::Dynamic sprite;
  double _start = 0;
  double _range = 0;
};

}  // namespace flixel::tweens::misc
