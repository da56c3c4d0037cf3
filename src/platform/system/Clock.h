#pragma once
// The platform clock: monotonic nanoseconds since the process started, and the
// millisecond timer the frame loop reads. Tests replace the source to drive
// time by hand.

#include <cstdint>
#include <functional>

namespace platform::system {

class Clock {
 public:
  // Returns monotonic nanoseconds; must never go backwards.
  using Source = std::function<int64_t()>;

  static int64_t nanos();
  static double millis() { return static_cast<double>(nanos()) / 1e6; }
  // Whole milliseconds, the frame loop's `getTimer`.
  static int getTimer();
  // An empty source restores the steady clock.
  static void setSource(Source source);
  static int64_t steadyNanos();
  // The steady clock's own reading where `steadyNanos` is 0 (on Linux the
  // system's CLOCK_MONOTONIC in nanoseconds), so that another process can
  // put this process's instants on its own clock.
  static int64_t steadyOrigin();
};

}  // namespace platform::system
