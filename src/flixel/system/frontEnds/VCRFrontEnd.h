#pragma once
// Pause and single-step flags that the game's frame handler obeys, reached
// as `FlxG.vcr`.

#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class VCRFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(VCRFrontEnd)
 public:
  // Shows the platform cursor (unless the mouse uses the system cursor
  // anyway) and pauses; nothing when already paused.
  void pause();
  // The mirror image of `pause`.
  void resume();

  bool paused = false;
  bool stepRequested = false;
};

}  // namespace flixel::system::frontEnds
