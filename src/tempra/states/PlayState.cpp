#include "tempra/states/PlayState.h"

#include "runtime/Bind.h"
#include "tempra/data/Metadata.h"
#include "tempra/objects/Character.h"
#include "tempra/states/SpeedEvent.h"

namespace tempra::states {

using runtime::Dynamic;
using runtime::Ref;

namespace {
Ref<SpeedEvent> defaultChange() { return runtime::make<SpeedEvent>(0, 0, 0, 1.0, 1); }
}  // namespace

runtime::WeakRef<PlayState> PlayState::instance;
runtime::Dynamic PlayState::SONG;
runtime::Ref<data::Metadata> PlayState::meta;
int32_t PlayState::storyDifficulty = 1;
int32_t PlayState::storyWeek = 0;
bool PlayState::isStoryMode = false;
double PlayState::daPixelZoom = 6;
int32_t PlayState::STRUM_X = 42;
int32_t PlayState::STRUM_X_MIDDLESCROLL = -278;

PlayState::PlayState()
    : notetypeScripts(runtime::make<runtime::StringMap>()),
      speedChanges(runtime::makeArray({Dynamic(defaultChange())})) {}

PlayState::~PlayState() = default;

Ref<SpeedEvent> PlayState::getSV(double time) {
  Ref<SpeedEvent> result = defaultChange();
  if (!speedChanges) return result;
  for (const Dynamic& item : speedChanges->items) {
    SpeedEvent* change = item.as<SpeedEvent>();
    if (!change || change->startTime > time || result->startTime > change->startTime) continue;
    if (!change->startSpeed) change->startSpeed = result->speed;
    result = Ref<SpeedEvent>(change);
  }
  return result;
}

double PlayState::getTimeFromSV(double time, const SpeedEvent* event) const {
  if (!event) return time * 0.45;
  return (time - event->songTime) * 0.45 * event->speed + event->position;
}

double PlayState::getNoteInitialTime(double time) { return getTimeFromSV(time, getSV(time).get()); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PlayState>("tempra.states.PlayState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticProperty("instance", &PlayState::get_instance, &PlayState::set_instance)
      .staticField("SONG", &PlayState::SONG)
      .staticField("meta", &PlayState::meta)
      .staticField("storyDifficulty", &PlayState::storyDifficulty)
      .staticField("storyWeek", &PlayState::storyWeek)
      .staticField("isStoryMode", &PlayState::isStoryMode)
      .staticField("daPixelZoom", &PlayState::daPixelZoom)
      .staticField("STRUM_X", &PlayState::STRUM_X)
      .staticField("STRUM_X_MIDDLESCROLL", &PlayState::STRUM_X_MIDDLESCROLL)
      .field("songSpeed", &PlayState::songSpeed)
      .field("gf", &PlayState::gf)
      .field("notetypeScripts", &PlayState::notetypeScripts)
      .field("speedChanges", &PlayState::speedChanges)
      .method("getSV", &PlayState::getSV)
      .method("getTimeFromSV", &PlayState::getTimeFromSV)
      .method("getNoteInitialTime", &PlayState::getNoteInitialTime);
}

}  // namespace tempra::states
