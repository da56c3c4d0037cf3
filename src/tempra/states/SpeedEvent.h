#pragma once
// One change of scroll velocity: from `startTime` on, the visual position
// grows from `position` at `speed` times the base rate.

#include <optional>

#include "runtime/Object.h"

namespace tempra::states {

class SpeedEvent : public runtime::Object {
  RUNTIME_OBJECT(SpeedEvent)
 public:
  void construct(double position, double startTime, double songTime, std::optional<double> startSpeed,
                 double speed) {
    this->position = position;
    this->startTime = startTime;
    this->songTime = songTime;
    this->startSpeed = startSpeed;
    this->speed = speed;
  }

  double position = 0;
  double startTime = 0;
  double songTime = 0;
  // The speed before the change; unknown until the change is first looked up.
  std::optional<double> startSpeed;
  double speed = 1;
};

}  // namespace tempra::states
