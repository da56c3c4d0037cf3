#pragma once
// The application is about to end with `code`; listeners flush what must
// survive (save slots).

#include "platform/input/Event.h"

namespace platform::app {

class ExitEvent : public input::Event {
 public:
  int code = 0;
};

}  // namespace platform::app
