#pragma once
// The title screen, which doubles as the main menu; the screen every
// error report and start-up leads back to.

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class TitleState : public backend::MusicBeatState {
  RUNTIME_OBJECT(TitleState)
};

}  // namespace tempra::states
