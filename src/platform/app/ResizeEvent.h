#pragma once
// The stage took a new size, in window pixels.

#include "platform/input/Event.h"

namespace platform::app {

class ResizeEvent : public input::Event {
 public:
  int width = 0;
  int height = 0;
};

}  // namespace platform::app
