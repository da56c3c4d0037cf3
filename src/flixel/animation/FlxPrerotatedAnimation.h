#pragma once
// The animation of a sprite whose rotation is baked into a sheet of rotated
// copies: it turns the sprite's angle into the index of the matching copy.

#include <cstdint>

#include "flixel/animation/FlxBaseAnimation.h"

namespace flixel::animation {

class FlxPrerotatedAnimation : public FlxBaseAnimation {
  RUNTIME_OBJECT(FlxPrerotatedAnimation)
 public:
  static constexpr const char* PREROTATED = "prerotated_animation";

  // A baked angle outside (0, 360] is read as 360: one copy, never a
  // division by zero.
  void construct(FlxAnimationController* parent, double baked);

  int32_t set_curIndex(int32_t value) override;
  runtime::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;
  double get_angle() const { return angle; }
  double set_angle(double value);

  int32_t rotations = 1;
  double baked = 0;
  double angle = 0;
};

}  // namespace flixel::animation
