/*
 * Maps an angle to one of `rotations` baked copies and shows that copy through the controller.
 * construct() derives the number of copies from the baked angle, and set_angle() rounds to the
 * nearest copy.
 */
#include "flixel/animation/FlxPrerotatedAnimation.h"

#include <cmath>

#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::animation {

void FlxPrerotatedAnimation::construct(FlxAnimationController* parent_, double baked_) {
  FlxBaseAnimation::construct(parent_, std::string(PREROTATED));
  angle = 0;
  baked = baked_;
  // Rounded to the nearest whole count: 22.5 gives 360 / 22.5 = 16 copies.
  double count = baked > 0 ? std::floor(360 / baked + 0.5) : 1;
  // The range is tested before the cast, which is undefined for a double that does not fit.
  rotations = count >= 1 && count <= 1e6 ? static_cast<int32_t>(count) : 1;
}

double FlxPrerotatedAnimation::set_angle(double value) {
  if (std::isnan(value)) throw runtime::Error("angle must not be NaN");
  // fmod keeps the sign, so -90 stays -90 here and the loop below lifts it to 270; an infinite
  // angle counts as 0.
  double h = std::isfinite(value) ? std::floor(std::fmod(value, 360)) : 0;
  while (h < 0) h += 360;
  double step = baked > 0 ? std::floor(h / baked + 0.5) : 0;
  // Wraps the top of the circle to the first copy: with 22.5 baked, 350 rounds to step 16, and 16
  // mod 16 is 0.
  int32_t index = static_cast<int32_t>(std::fmod(step, rotations));
  if (index != curIndex) set_curIndex(index);
  return angle = value;
}

int32_t FlxPrerotatedAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  // Unlike the base, this does not ask whether the animation is the current one.
  if (parent) parent->set_frameIndex(value);
  return value;
}

runtime::Ref<FlxBaseAnimation> FlxPrerotatedAnimation::clone(FlxAnimationController* parent_) {
  return runtime::make<FlxPrerotatedAnimation>(parent_, baked);
}

namespace {
std::string prerotatedName() { return FlxPrerotatedAnimation::PREROTATED; }
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxPrerotatedAnimation>("flixel.animation.FlxPrerotatedAnimation",
                                                "flixel.animation.FlxBaseAnimation")
      .constructor<FlxAnimationController*, double>()
      .staticProperty("PREROTATED", &prerotatedName)
      .field("rotations", &FlxPrerotatedAnimation::rotations)
      .field("baked", &FlxPrerotatedAnimation::baked)
      .property("angle", &FlxPrerotatedAnimation::get_angle, &FlxPrerotatedAnimation::set_angle);
}

}  // namespace flixel::animation
