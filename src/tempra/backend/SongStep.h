#pragma once
// Where the song clock stands in steps, as every beat-aware screen and
// overlay counts them: the tempo change in effect at the song position,
// and the steps since it began, the player's note offset taken off.

#include <cstdint>
#include <optional>

namespace tempra::backend {

struct SongStep {
  int32_t step = 0;
  double decStep = 0;

  // Empty when the clock gives no step: a non-finite position, or a step
  // length of 0 or not finite. Steps beyond 32 bits are held
  // at its ends. Reads the tempo map without building a record, so it
  // costs no allocation per frame.
  static std::optional<SongStep> now();
};

}  // namespace tempra::backend
