#pragma once
// The fade: a black cover over the top camera that clears in 0.8 s when a
// screen arrives and darkens in 0.48 s when one is left.

#include "tempra/states/transitions/BaseTransitionState.h"
#include "tempra/states/transitions/FixedFlxBGSprite.h"

namespace flixel::tweens {
class FlxTween;
}

namespace tempra::states::transitions {

class FadeTransition : public BaseTransitionState {
  RUNTIME_OBJECT(FadeTransition)
 public:
  void create() override;
  void destroy() override;

  runtime::Ref<FixedFlxBGSprite> sprite;

 private:
  runtime::Ref<flixel::tweens::FlxTween> tween_;
};

}  // namespace tempra::states::transitions
