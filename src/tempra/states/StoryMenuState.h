#pragma once
// The story menu. Its record of completed weeks outlives the screen: it is
// restored from the main save slot at start-up.

#include "runtime/Map.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class StoryMenuState : public backend::MusicBeatState {
  RUNTIME_OBJECT(StoryMenuState)
 public:
  // Week name to whether it was completed.
  static runtime::Ref<runtime::StringMap> weekCompleted;
};

}  // namespace tempra::states
