/*
 * Registers the class by name with its base, adding no behaviour of its own.
 */
#include "tempra/states/ZindleCredits.h"

#include "runtime/Bind.h"

namespace tempra::states {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ZindleCredits>("tempra.states.ZindleCredits", "tempra.backend.MusicBeatState").constructor<>();
}

}  // namespace tempra::states
