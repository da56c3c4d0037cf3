/*
 * Registers the class under its name and parent, so the runtime can create it by name.
 */
#include "tempra/states/AchievementsMenuState.h"

#include "runtime/Bind.h"

namespace tempra::states {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<AchievementsMenuState>("tempra.states.AchievementsMenuState", "tempra.backend.MusicBeatState")
      .constructor<>();
}

}  // namespace tempra::states
