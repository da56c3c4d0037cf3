#pragma once
// Typed text (after keyboard layout and input method), UTF-8.

#include <string>

#include "platform/input/Event.h"

namespace platform::input {

class TextEvent : public Event {
 public:
  std::string text;
};

}  // namespace platform::input
