#pragma once
// A gamepad added or removed, a button or an axis change. Button and axis
// numbers are the game-controller layout of the controller database.

#include <string>

#include "platform/input/Event.h"

namespace platform::input {

class GamepadEvent : public Event {
 public:
  // Stable for as long as the device stays connected.
  int deviceId = 0;
  std::string name;
  std::string guid;
  int button = -1;
  int axis = -1;
  // Axis position in -1..1 (triggers 0..1).
  double value = 0;
};

}  // namespace platform::input
