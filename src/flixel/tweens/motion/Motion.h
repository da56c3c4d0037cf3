#pragma once
// The base of tweens that move an object along a geometric path: the
// current position and the object placed there after each update. The
// object is reached by name (`immovable`, `setPosition`), so any registered
// object with those members can be moved.

#include "flixel/tweens/FlxTween.h"

namespace flixel::tweens::motion {

class Motion : public FlxTween {
  RUNTIME_OBJECT(Motion)
 public:
  using FlxTween::construct;

  Motion* setObject(const runtime::Dynamic& object);
  void postUpdate();
  void update(double elapsed) override;
  void onEnd() override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  double x = 0;
  double y = 0;
  runtime::Dynamic _object;
  bool _wasObjectImmovable = false;

 protected:
  // The duration of a run at `speed` over `length`; a speed of 0 (or a
  // length of 0) gives a run of no duration instead of a division by zero.
  static double durationFor(double length, double speed);
};

}  // namespace flixel::tweens::motion
