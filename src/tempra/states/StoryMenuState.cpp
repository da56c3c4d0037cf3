#include "tempra/states/StoryMenuState.h"

#include "runtime/Bind.h"

namespace tempra::states {

runtime::Ref<runtime::StringMap> StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();

RUNTIME_REGISTER() {
  runtime::ClassBuilder<StoryMenuState>("tempra.states.StoryMenuState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticField("weekCompleted", &StoryMenuState::weekCompleted);
}

}  // namespace tempra::states
