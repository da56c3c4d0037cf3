#pragma once
// The swipe, the default transition: a black fill with a soft edge that
// moves down over the top camera's whole view, revealing an arriving screen
// in 0.6 s or covering one being left in 0.48 s.

#include "tempra/states/transitions/BaseTransitionState.h"

namespace flixel {
class FlxSprite;
}
namespace flixel::tweens {
class FlxTween;
}

namespace tempra::states::transitions {

class SwipeTransition : public BaseTransitionState {
  RUNTIME_OBJECT(SwipeTransition)
 public:
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // Zooms below this (and NaN) count as this, so the view stays finite.
  static constexpr double kLeastZoom = 0.001;

  runtime::Ref<flixel::FlxSprite> gradient;
  runtime::Ref<flixel::FlxSprite> gradientFill;

 private:
  runtime::Ref<flixel::tweens::FlxTween> tween_;
};

}  // namespace tempra::states::transitions
