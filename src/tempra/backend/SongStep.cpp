/*
 * Turns the song position into a whole and a fractional step, giving up as soon as a value can't
 * be used.
 */
#include "tempra/backend/SongStep.h"

#include <cmath>

#include "runtime/Numbers.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"

namespace tempra::backend {

using data::Conductor;

std::optional<SongStep> SongStep::now() {
  const double position = Conductor::songPosition;
  if (!std::isfinite(position)) return std::nullopt;
  const Conductor::Tempo change = Conductor::tempoAtTime(position);
  if (change.stepCrotchet == 0 || !std::isfinite(change.stepCrotchet)) return std::nullopt;
  const double shift = (position - data::ClientPrefs::noteOffset - change.songTime) / change.stepCrotchet;
  const double decStep = change.stepTime + shift;
  if (!std::isfinite(decStep)) return std::nullopt;
  // With a tempo change at step 16, a shift of 2.32 gives step 18 and decStep 18.32; a shift of
  // -0.25 gives 15 and 15.75.
  return SongStep{runtime::num::checkedInt(change.stepTime + std::floor(shift)), decStep};
}

}  // namespace tempra::backend
