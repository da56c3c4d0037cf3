/*
 * Turns coarse device positions into a steady clock by extrapolating from the newest anchor. start
 * resets the state; setRate, observe and hold set new anchors through replace, which moves the
 * outgoing one into the ring that at searches from the newest back. floorMs_ carries the highest
 * value reached from anchor to anchor, and only start and hold may lower it. Instants must not run
 * backwards between these calls, since the search relies on anchors ordered by time.
 */
#include "platform/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void PlaybackClock::start(double positionMs, int64_t nowNs, double rate) {
  current_ = {nowNs, positionMs, rate, positionMs, positionMs};
  oldest_ = 0;
  pastCount_ = 0;
  truncated_ = false;
  haveDevice_ = false;
  floorMs_ = positionMs;
}

// With the ring full, the outgoing anchor takes the oldest slot and oldest_ moves on, which keeps
// the order from oldest to newest.
void PlaybackClock::replace(const Anchor& next) {
  if (pastCount_ == kHistory) {
    past_[oldest_] = current_;
    oldest_ = (oldest_ + 1) % kHistory;
    truncated_ = true;
  } else {
    past_[(oldest_ + pastCount_++) % kHistory] = current_;
  }
  current_ = next;
}

void PlaybackClock::setRate(double rate, int64_t nowNs) {
  const double position = extrapolate(current_, nowNs);
  replace({nowNs, position, rate, current_.lastDeviceMs, std::max(floorMs_, at(nowNs))});
}

void PlaybackClock::observe(double deviceMs, int64_t nowNs) {
  if (haveDevice_ && deviceMs == current_.lastDeviceMs) return;
  haveDevice_ = true;
  const double predicted = extrapolate(current_, nowNs);
  const double error = deviceMs - predicted;
  // An error of 3 ms moves the anchor by 0.3 ms; 20 ms would give 2 ms but is held to 0.5; 80 ms
  // is taken whole.
  const double anchor = std::abs(error) > kSnapMs
                            ? deviceMs
                            : predicted + std::clamp(error * kCorrection, -kMaxStepMs, kMaxStepMs);
  // The value reached so far stays the floor, whether or not anyone read it:
  // a stamp between two reads must not see the clock step back.
  replace({nowNs, anchor, current_.rate, deviceMs, std::max(floorMs_, at(nowNs))});
}

void PlaybackClock::hold(double positionMs, int64_t nowNs) {
  // When the clock reached the position, by the anchor in force then.
  int64_t reached = nowNs;
  // From 1000 ms at rate 2, position 1100 was reached 50 ms after the anchor.
  if (current_.rate > 0 && current_.ms < positionMs)
    reached = current_.ns + static_cast<int64_t>((positionMs - current_.ms) / current_.rate * 1e6);
  else if (current_.ms >= positionMs)
    reached = current_.ns;
  reached = std::clamp(reached, current_.ns, nowNs);
  const double rate = current_.rate;
  // The zero rate freezes the clock across the gap, and the lowered floor keeps the overrun from
  // showing there.
  replace({reached, std::min(positionMs, std::max(current_.floorMs, extrapolate(current_, reached))), 0,
           positionMs, std::min(current_.floorMs, positionMs)});
  replace({nowNs, positionMs, rate, positionMs, positionMs});
  floorMs_ = positionMs;
}

double PlaybackClock::read(int64_t nowNs) {
  floorMs_ = std::max(floorMs_, at(nowNs));
  return floorMs_;
}

double PlaybackClock::at(int64_t instantNs) const {
  if (instantNs >= current_.ns) return std::max(current_.floorMs, extrapolate(current_, instantNs));
  for (size_t i = 0; i < pastCount_; ++i) {
    const Anchor& anchor = pastFromNewest(i);
    if (instantNs >= anchor.ns) return std::max(anchor.floorMs, extrapolate(anchor, instantNs));
  }
  const Anchor& oldest = pastCount_ == 0 ? current_ : past_[oldest_];
  // Before the start the sound sat at its start position.
  return truncated_ ? extrapolate(oldest, instantNs) : oldest.floorMs;
}

double PlaybackClock::extrapolate(const Anchor& anchor, int64_t instantNs) {
  double value = anchor.ms + static_cast<double>(instantNs - anchor.ns) / 1e6 * anchor.rate;
  // The lead grows with the rate: 500 ms at rate 2, but still 250 ms at rate 0.5.
  if (instantNs > anchor.ns)
    value = std::min(value, anchor.lastDeviceMs + kMaxLeadMs * std::max(anchor.rate, 1.0));
  return value;
}

}  // namespace platform::audio
