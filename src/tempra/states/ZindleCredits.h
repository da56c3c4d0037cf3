#pragma once
// The credits video, shown when story mode ends on the last song.

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class ZindleCredits : public backend::MusicBeatState {
  RUNTIME_OBJECT(ZindleCredits)
};

}  // namespace tempra::states
