#pragma once
// An overlay that covers a change of screen: `status` 1 when it reveals an
// arriving screen, 0 when it darkens a screen being left. When its
// animation ends it runs its finish callback: on arrival its own close, on
// departure the engine's switch to the next screen.
//
// An overlay that finds no camera to draw on finishes on its first update,
// so a switch never waits on a picture nobody sees.

#include <cstdint>

#include "runtime/Function.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel {
class FlxCamera;
}

namespace tempra::states::transitions {

class BaseTransitionState : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(BaseTransitionState)
 public:
  void construct(int32_t status);
  void update(double elapsed) override;
  void destroy() override;

  // Runs the finish callback once it is set; nothing otherwise.
  void onFinish();
  void setCallback(runtime::Ref<runtime::Function> callback);

  int32_t status = 0;
  runtime::Ref<runtime::Function> finishCallback;

 protected:
  // The camera drawn on top, which the overlay and `sprites` draw on alone;
  // null, and the overlay set to finish, when there is none.
  flixel::FlxCamera* drawOnTop();
  // A completion for a tween that ends the overlay, without keeping it.
  runtime::Ref<runtime::Function> finishWhenDone();

 private:
  bool finishOnUpdate_ = false;
};

}  // namespace tempra::states::transitions
