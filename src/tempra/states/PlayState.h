#pragma once
// The gameplay screen. Its statics outlive it: the chart about to be played
// or in play, its credits, and where a story run stands.

#include <cstdint>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::data {
class Metadata;
}

namespace tempra::states {

class PlayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(PlayState)
 public:
  // The running gameplay state; its creation sets it, and it is gone once
  // that state is freed.
  static runtime::WeakRef<PlayState> instance;
  static PlayState* get_instance() { return instance.get(); }
  static void set_instance(PlayState* state) { instance = state; }

  // The chart record as the loader returned it.
  static runtime::Dynamic SONG;
  static runtime::Ref<data::Metadata> meta;
  // An index into the current difficulty list.
  static int32_t storyDifficulty;
  static int32_t storyWeek;
  static bool isStoryMode;
};

}  // namespace tempra::states
