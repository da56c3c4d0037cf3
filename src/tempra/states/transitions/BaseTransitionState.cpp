/*
 * Gives transition overlays their common ending: a stored callback that runs once the animation is
 * over. A derived class calls `drawOnTop` to get its camera and passes `finishWhenDone` to its
 * tween; both ways of ending, tween or missing camera, lead to `onFinish`.
 */
#include "tempra/states/transitions/BaseTransitionState.h"

#include "flixel/FlxCamera.h"
#include "runtime/Bind.h"
#include "tempra/utils/CameraUtil.h"

namespace tempra::states::transitions {

using runtime::Dynamic;

void BaseTransitionState::construct(int32_t value) {
  status = value;
  finishCallback = nullptr;
  MusicBeatSubstate::construct();
}

void BaseTransitionState::update(double elapsed) {
  if (finishOnUpdate_) {
    // Cleared before the call, so the callback is not run again on later updates.
    finishOnUpdate_ = false;
    onFinish();
  }
  MusicBeatSubstate::update(elapsed);
}

void BaseTransitionState::destroy() {
  MusicBeatSubstate::destroy();
  finishCallback = nullptr;
}

void BaseTransitionState::onFinish() {
  // Held: the callback may close and destroy this overlay.
  runtime::Ref<BaseTransitionState> self(this);
  // The local reference keeps the function alive even if the call replaces or clears
  // `finishCallback`.
  if (runtime::Ref<runtime::Function> callback = finishCallback) callback->call();
}

void BaseTransitionState::setCallback(runtime::Ref<runtime::Function> callback) {
  finishCallback = std::move(callback);
}

flixel::FlxCamera* BaseTransitionState::drawOnTop() {
  runtime::Ref<flixel::FlxCamera> camera = utils::CameraUtil::get_lastCamera();
  if (!camera) {
    finishOnUpdate_ = true;
    return nullptr;
  }
  const flixel::CameraList only{camera};
  set_cameras(&only);
  return camera.get();
}

runtime::Ref<runtime::Function> BaseTransitionState::finishWhenDone() {
  // Weak because derived overlays hold the tween that holds this function; a strong reference
  // would close a cycle and keep the overlay alive.
  runtime::WeakRef<BaseTransitionState> self(this);
  return runtime::makeFunction([self](runtime::Args) {
    if (BaseTransitionState* overlay = self.get()) overlay->onFinish();
    return Dynamic();
  });
}

RUNTIME_REGISTER() {
  using S = BaseTransitionState;
  runtime::ClassBuilder<S>("tempra.states.transitions.BaseTransitionState", "tempra.backend.MusicBeatSubstate")
      .constructor<int32_t>()
      .field("status", &S::status)
      .field("finishCallback", &S::finishCallback)
      .method("onFinish", &S::onFinish)
      .method("setCallback", &S::setCallback);
}

}  // namespace tempra::states::transitions
