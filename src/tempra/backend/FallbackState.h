#pragma once
// The screen that shows an error report until the player presses Confirm,
// which runs `continueCallback` (the game object's leads to the title
// screen). The program carries its picture "uhoh", so the screen shows
// even where the content is missing or broken.

#include <string>

#include "runtime/Function.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::backend {

class FallbackState : public MusicBeatState {
  RUNTIME_OBJECT(FallbackState)
 public:
  void construct(const std::string& warningMessage, runtime::Ref<runtime::Function> continueCallback);
  void create() override;
  // Without player 1's controls Confirm cannot be pressed, and the screen
  // stays.
  void update(double elapsed) override;

  // The key the program's picture is found under.
  static constexpr const char* kPicture = "assets/shared/images/uhoh.png";

  std::string warningMessage;
  runtime::Ref<runtime::Function> continueCallback;
};

}  // namespace tempra::backend
