#include "tempra/backend/SongStep.h"

#include <cmath>

#include "runtime/Anon.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"

namespace tempra::backend {

using data::Conductor;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

struct Change {
  double stepTime = 0;
  double songTime = 0;
  double stepCrotchet = 0;
};

// The last change of the map that starts at or before `time`; before the
// first, one from the start at the current tempo.
Change changeAt(double time) {
  static const Symbol kStepTime("stepTime"), kSongTime("songTime"), kStepCrotchet("stepCrotchet");
  Change change{0, 0, Conductor::stepCrotchet};
  if (!Conductor::bpmChangeMap) return change;
  for (const Dynamic& entry : Conductor::bpmChangeMap->items) {
    runtime::Anon* record = entry.asAnon();
    if (!record) continue;
    Dynamic start = record->get(kSongTime);
    if (start.isNull() || !(time >= start.asFloat())) continue;
    change = {record->get(kStepTime).asFloat(), start.asFloat(), record->get(kStepCrotchet).asFloat()};
  }
  return change;
}

int32_t clampToInt(double value) {
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<SongStep> SongStep::now() {
  const double position = Conductor::songPosition;
  if (!std::isfinite(position)) return std::nullopt;
  const Change change = changeAt(position);
  if (change.stepCrotchet == 0 || !std::isfinite(change.stepCrotchet)) return std::nullopt;
  const double shift = (position - data::ClientPrefs::noteOffset - change.songTime) / change.stepCrotchet;
  const double decStep = change.stepTime + shift;
  if (!std::isfinite(decStep)) return std::nullopt;
  return SongStep{clampToInt(change.stepTime + std::floor(shift)), decStep};
}

}  // namespace tempra::backend
