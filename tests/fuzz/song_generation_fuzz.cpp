// Any bytes as a chart and its events file (split at the first zero byte),
// through the chart check and the whole generation of notes, holds, events
// and scroll-velocity changes. A chart the check refuses is refused with
// the game's error; otherwise no time that is not a finite number may reach
// a note, an event or a scroll-velocity change.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "content_root.h"
#include "platform/audio/OggEncoder.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SpeedEvent.h"

namespace {

const std::string& instrumental() {
  static const std::string bytes = [] {
    std::vector<float> pcm(8000, 0.0f);
    std::vector<uint8_t> ogg = platform::audio::OggEncoder::encode(pcm, 1, 8000, {}, 0.1f);
    return std::string(ogg.begin(), ogg.end());
  }();
  return bytes;
}

bool isFiniteTime(double v) { return std::isfinite(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::states::PlayState;
  const std::vector<std::string> parts = fuzz::split(data, size, 2);
  fuzz::writeFiles({{"content/songs/fuzz/fuzz.json", parts[0]},
                    {"content/songs/fuzz/events.json", parts[1]},
                    {"content/songs/fuzz/Inst.ogg", instrumental()},
                    {"assets/shared/noteskins/default.json", "{}"}});
  runtime::Dynamic song;
  try {
    song = tempra::data::Song::loadFromJson("fuzz", std::string("fuzz"));
  } catch (const runtime::Error&) {
    return 0;
  }
  // The chart's own name picks the folder its sounds and events come from.
  if (runtime::Anon* record = song.asAnon()) record->set(runtime::Symbol("song"), runtime::Dynamic("fuzz"));
  PlayState::SONG = song;
  auto state = runtime::make<PlayState>();
  PlayState::instance = state;
  try {
    PlayState::checkChart(song);
  } catch (const runtime::Error&) {
    PlayState::instance = nullptr;
    return 0;
  }
  try {
    state->initNoteSkinning();
    state->generateSong();
  } catch (const runtime::Error& e) {
    // Only the check refuses a chart.
    std::fprintf(stderr, "a chart the check accepted failed: %s\n", e.what());
    std::abort();
  }
  for (const runtime::Dynamic& d : state->unspawnNotes->items)
    if (auto* note = d.as<tempra::objects::Note>(); !note || !isFiniteTime(note->strumTime) || note->lane < 0) std::abort();
  for (const runtime::Dynamic& d : state->eventNotes->items)
    if (!isFiniteTime(d.asAnon()->get(runtime::Symbol("strumTime")).asFloat())) std::abort();
  for (const runtime::Dynamic& d : state->speedChanges->items) {
    auto* change = d.as<tempra::states::SpeedEvent>();
    if (!change || !isFiniteTime(change->startTime) || !isFiniteTime(change->position)) std::abort();
  }
  state->destroy();
  PlayState::instance = nullptr;
  PlayState::SONG = runtime::Dynamic();
  return 0;
}
