#pragma once
// Base of every platform event: the monotonic time at which the platform
// read it, and the propagation flags that listeners set.

#include <cstdint>

namespace platform::input {

class Event {
 public:
  // Nanoseconds on platform::system::Clock when the event was read.
  int64_t stamp = 0;

  // Later listeners of the same dispatch do not receive the event.
  void stopImmediatePropagation() {
    immediateStopped_ = true;
    propagationStopped_ = true;
  }
  // The stage is the only target, so there is nothing further to bubble to;
  // kept so listeners can state their intent.
  void stopPropagation() { propagationStopped_ = true; }
  void preventDefault() { defaultPrevented_ = true; }

  bool isImmediatePropagationStopped() const { return immediateStopped_; }
  bool isPropagationStopped() const { return propagationStopped_; }
  bool isDefaultPrevented() const { return defaultPrevented_; }

 private:
  bool immediateStopped_ = false;
  bool propagationStopped_ = false;
  bool defaultPrevented_ = false;
};

}  // namespace platform::input
