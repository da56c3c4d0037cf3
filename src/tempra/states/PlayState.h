#pragma once
// The gameplay screen. Its statics outlive it: the chart about to be played
// or in play, its credits, and where a story run stands.

#include <cstdint>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::data {
class Metadata;
}
namespace tempra::objects {
class Character;
}

namespace tempra::states {

class SpeedEvent;

class PlayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(PlayState)
 public:
  PlayState();
  ~PlayState() override;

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

  // The size factor of pixel-art note skins.
  static double daPixelZoom;
  // Added (with 50) to the x of every new note.
  static int32_t STRUM_X;
  static int32_t STRUM_X_MIDDLESCROLL;

  double songSpeed = 1;
  runtime::Ref<objects::Character> gf;
  // Note-type name to its script.
  runtime::Ref<runtime::StringMap> notetypeScripts;
  // The scroll-velocity changes, in start order; the first starts at 0.
  runtime::Ref<runtime::Array> speedChanges;

  // The change in effect at a song time: the last one starting at or
  // before it, else a fresh default change that is not listed.
  runtime::Ref<SpeedEvent> getSV(double time);
  // The visual position of a song time under a change.
  double getTimeFromSV(double time, const SpeedEvent* event) const;
  double getNoteInitialTime(double time);
};

}  // namespace tempra::states
