#include "tempra/states/TitleState.h"

#include "runtime/Bind.h"

namespace tempra::states {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TitleState>("tempra.states.TitleState", "tempra.backend.MusicBeatState").constructor<>();
}

}  // namespace tempra::states
