#include "tempra/states/PlayState.h"

#include "runtime/Bind.h"
#include "tempra/data/Metadata.h"

namespace tempra::states {

runtime::WeakRef<PlayState> PlayState::instance;
runtime::Dynamic PlayState::SONG;
runtime::Ref<data::Metadata> PlayState::meta;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::storyWeek = 0;
bool PlayState::isStoryMode = false;

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PlayState>("tempra.states.PlayState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticProperty("instance", &PlayState::get_instance, &PlayState::set_instance)
      .staticField("SONG", &PlayState::SONG)
      .staticField("meta", &PlayState::meta)
      .staticField("storyDifficulty", &PlayState::storyDifficulty)
      .staticField("storyWeek", &PlayState::storyWeek)
      .staticField("isStoryMode", &PlayState::isStoryMode);
}

}  // namespace tempra::states
