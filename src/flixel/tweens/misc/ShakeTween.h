#pragma once
// Shakes a sprite by moving its drawing `offset` to a random place around
// the offset it had at set-up, on every update (the delay included), and
// puts the offset back when the tween is destroyed. The sprite is reached
// by name (`offset`, `width`, `height`).

#include <cstdint>

#include "flixel/math/FlxPoint.h"
#include "flixel/tweens/FlxTween.h"

namespace flixel::math {
class FlxRandom;
}

namespace flixel::tweens::misc {

class ShakeTween : public FlxTween {
  RUNTIME_OBJECT(ShakeTween)
 public:
  // The generator the shakes draw from, until the engine's own one exists.
  static runtime::Ref<math::FlxRandom> random;

  using FlxTween::construct;

  ShakeTween* tween(const runtime::Dynamic& sprite, double intensity = 0.05, double duration = 1,
                    int32_t axes = 0x11);
  void update(double elapsed) override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  double intensity = 0.05;
  int32_t axes = 0x11;
  runtime::Dynamic sprite;
  math::FlxPoint initialOffset;
};

}  // namespace flixel::tweens::misc
