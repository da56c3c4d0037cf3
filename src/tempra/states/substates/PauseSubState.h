#pragma once
// The list pause menu a script may open over the gameplay state.

#include <optional>
#include <string>

#include "tempra/backend/MusicBeatSubstate.h"

namespace tempra::states::substates {

class PauseSubState : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(PauseSubState)
 public:
  // The music to play instead of the preference's; null for none.
  static std::optional<std::string> songName;
};

}  // namespace tempra::states::substates
