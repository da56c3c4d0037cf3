// Any bytes as a chart file, through the whole load: the cut after the last
// "}", the parse, the conversion of older layouts, then the tempo map and
// every section's length and a few step look-ups. A bad chart is refused with the game's error and
// leaves the current chart alone; nothing else may escape or crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "content_root.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::data::Conductor;
  fuzz::writeFiles({{"content/songs/fuzz/fuzz.json", std::string(reinterpret_cast<const char*>(data), size)}});
  runtime::Dynamic before = tempra::states::PlayState::SONG;
  runtime::Dynamic song;
  try {
    song = tempra::data::Song::loadFromJson("fuzz", std::string("fuzz"));
  } catch (const runtime::Error&) {
    if (!(tempra::states::PlayState::SONG == before)) std::abort();
    return 0;
  } catch (...) {
    std::abort();
  }
  if (!song.asAnon() || !song.asAnon()->get(runtime::Symbol("validScore")).isTrue()) std::abort();
  try {
    Conductor::set_bpm(100);
    Conductor::mapBPMChanges(song);
    int32_t sections = 0;
    if (runtime::Array* notes = song.asAnon()->get(runtime::Symbol("notes")).asArray())
      sections = static_cast<int32_t>(std::min<size_t>(notes->items.size(), 4096));
    for (int32_t i = 0; i <= sections; ++i) Conductor::getSectionBeats(song, i);
    for (double t : {0.0, 1000.0, 1e7}) Conductor::getStep(t);
  } catch (...) {
    std::abort();
  }
  return 0;
}
