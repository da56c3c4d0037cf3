/*
 * Registers SpeedEvent with the runtime by name; the constructor's template types repeat the
 * parameters of `construct` in order, so the two must change together.
 */
#include "tempra/states/SpeedEvent.h"

#include "runtime/Bind.h"

namespace tempra::states {

RUNTIME_REGISTER() {
  using S = SpeedEvent;
  runtime::ClassBuilder<S>("tempra.states.SpeedEvent")
      .constructor<double, double, double, std::optional<double>, double>()
      .field("position", &S::position)
      .field("startTime", &S::startTime)
      .field("songTime", &S::songTime)
      .field("startSpeed", &S::startSpeed)
      .field("speed", &S::speed);
}

}  // namespace tempra::states
