#pragma once
// The freeplay menu, where any unlocked song is played at a chosen
// difficulty.

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class FreeplayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(FreeplayState)
};

}  // namespace tempra::states
