#include "tempra/states/FreeplayState.h"

#include "runtime/Bind.h"

namespace tempra::states {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FreeplayState>("tempra.states.FreeplayState", "tempra.backend.MusicBeatState").constructor<>();
}

}  // namespace tempra::states
