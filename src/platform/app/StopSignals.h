#pragma once
// SIGTERM and SIGINT close the program as closing its window does, at any
// moment, even while a script is stuck in a loop: the handlers only note the
// stop (the one thing safe to do inside a handler), a running script ends at
// its next loop head or call, and the event loop ends at its next wait.

namespace platform::app {

class StopSignals {
 public:
  // Installs the handlers; before the window opens, so the platform layer
  // keeps its hands off the two signals.
  static void install();
};

}  // namespace platform::app
