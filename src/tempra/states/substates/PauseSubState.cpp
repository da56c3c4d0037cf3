/*
 * Defines the class-wide music name and registers the overlay with the runtime, so that it can be
 * created and configured by name.
 */
#include "tempra/states/substates/PauseSubState.h"

#include "runtime/Bind.h"

namespace tempra::states::substates {

std::optional<std::string> PauseSubState::songName = std::string();

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PauseSubState>("tempra.states.substates.PauseSubState", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .staticField("songName", &PauseSubState::songName);
}

}  // namespace tempra::states::substates
