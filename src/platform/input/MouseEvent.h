#pragma once
// A mouse button, movement, wheel turn or the pointer leaving the window;
// positions in stage (window) pixels.

#include "platform/input/Event.h"

namespace platform::input {

enum class MouseButton { None = -1, Left = 0, Middle = 1, Right = 2 };

class MouseEvent : public Event {
 public:
  double stageX = 0;
  double stageY = 0;
  MouseButton button = MouseButton::None;
  // Wheel steps; positive away from the user.
  int delta = 0;
};

}  // namespace platform::input
