#pragma once
// One finger on a touch surface; positions in stage pixels.

#include "platform/input/Event.h"

namespace platform::input {

class TouchEvent : public Event {
 public:
  // Small ids, reused once a finger is lifted.
  int touchPointID = 0;
  double stageX = 0;
  double stageY = 0;
  double pressure = 0;
};

}  // namespace platform::input
