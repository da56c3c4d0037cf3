/*
 * Serves time from an installed source or, while that is empty, from the steady clock counted from
 * an instant fixed at static initialisation.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace platform::system {

namespace {

const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

Clock::Source& source() {
  static Clock::Source s;
  return s;
}

}  // namespace

int64_t Clock::steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              kStart)
      .count();
}

int64_t Clock::steadyOrigin() {
  // Added to a `steadyNanos` value this gives the steady clock's own reading, as both rest on
  // `kStart`.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(kStart.time_since_epoch()).count();
}

int64_t Clock::nanos() {
  const Source& s = source();
  return s ? s() : steadyNanos();
}

// Division drops the fraction: 1'999'999 ns reads as 1.
int Clock::getTimer() { return static_cast<int>(nanos() / 1'000'000); }

void Clock::setSource(Source s) { source() = std::move(s); }

}  // namespace platform::system
