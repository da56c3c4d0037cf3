#pragma once
// The place of an achievements screen: a screen with nothing of its own,
// opened only by name, on which a menu script may build.

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class AchievementsMenuState : public backend::MusicBeatState {
  RUNTIME_OBJECT(AchievementsMenuState)
};

}  // namespace tempra::states
