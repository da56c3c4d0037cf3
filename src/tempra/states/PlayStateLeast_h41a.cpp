// The lane keys until the key handling lands: a press and a release do
// nothing yet.

#include "platform/input/KeyboardEvent.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

void PlayState::onKeyPress(platform::input::KeyboardEvent&) {}
void PlayState::onKeyRelease(platform::input::KeyboardEvent&) {}

}  // namespace tempra::states
