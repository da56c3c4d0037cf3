#pragma once
// The gameplay screen's shared statics: the chart about to be played or in
// play, its credits, and where a story run stands.

#include <cstdint>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::data {
class Metadata;
}

namespace tempra::states {

class PlayState : public runtime::Object {
  RUNTIME_OBJECT(PlayState)
 public:
  // The chart record as the loader returned it.
  static runtime::Dynamic SONG;
  static runtime::Ref<data::Metadata> meta;
  // An index into the current difficulty list.
  static int32_t storyDifficulty;
  static int32_t storyWeek;
  static bool isStoryMode;
};

}  // namespace tempra::states
