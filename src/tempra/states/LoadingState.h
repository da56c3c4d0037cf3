#pragma once
// The step every switch into or out of gameplay passes its target through:
// it chooses the asset folder the next screen reads first.

#include "flixel/FlxState.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class LoadingState : public backend::MusicBeatState {
  RUNTIME_OBJECT(LoadingState)
 public:
  // The same target back, after setting the folder (and stopping the
  // music when asked).
  static runtime::Ref<flixel::FlxState> getNextState(const runtime::Ref<flixel::FlxState>& target,
                                                     bool stopMusic = false);
};

}  // namespace tempra::states
