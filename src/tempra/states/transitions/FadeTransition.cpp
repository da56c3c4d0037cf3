/*
 * Fades a black cover in or out by tweening its alpha, and lets the tween's completion end the
 * overlay. Where there is no camera, the sprite and tween are still made, but the base class
 * finishes on the first update without waiting for them.
 */
#include "tempra/states/transitions/FadeTransition.h"

#include "flixel/FlxCamera.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"

namespace tempra::states::transitions {

using runtime::Dynamic;

void FadeTransition::create() {
  BaseTransitionState::create();
  flixel::FlxCamera* camera = drawOnTop();
  sprite = runtime::make<FixedFlxBGSprite>();
  sprite->set_color(0xFF000000);
  if (camera) {
    // The sprite names its camera itself: a full-view sprite does not ask
    // the overlay where to draw.
    const flixel::CameraList only{runtime::Ref<flixel::FlxCamera>(camera)};
    sprite->set_cameras(&only);
  }
  add(sprite.get());
  const bool arrival = status != 0;
  // Arrival starts opaque and tweens to 0; departure starts clear and tweens to 1. A non-zero
  // `status` of any value counts as arrival.
  sprite->set_alpha(arrival ? 1 : 0);
  tween_ = flixel::tweens::FlxTween::tween(Dynamic(sprite), Dynamic(runtime::makeAnon({{"alpha", Dynamic(arrival ? 0 : 1)}})),
                                           arrival ? 0.8 : 0.48,
                                           Dynamic(runtime::makeAnon({{"onComplete", Dynamic(finishWhenDone())}})));
}

void FadeTransition::destroy() {
  BaseTransitionState::destroy();
  // Stops a fade that is cut short, so that it no longer changes a destroyed sprite or reports
  // completion.
  if (tween_) tween_->cancel();
  tween_ = nullptr;
  if (sprite) sprite->destroy();
  sprite = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FadeTransition>("tempra.states.transitions.FadeTransition",
                                        "tempra.states.transitions.BaseTransitionState")
      .constructor<int32_t>()
      .field("sprite", &FadeTransition::sprite);
}

}  // namespace tempra::states::transitions
