#include "platform/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void PlaybackClock::start(double positionMs, int64_t nowNs, double rate) {
  anchorMs_ = positionMs;
  anchorNs_ = nowNs;
  rate_ = rate;
  lastDeviceMs_ = positionMs;
  haveDevice_ = false;
  floorMs_ = positionMs;
}

void PlaybackClock::setRate(double rate, int64_t nowNs) {
  anchorMs_ = extrapolate(nowNs);
  anchorNs_ = nowNs;
  rate_ = rate;
}

void PlaybackClock::observe(double deviceMs, int64_t nowNs) {
  if (haveDevice_ && deviceMs == lastDeviceMs_) return;
  haveDevice_ = true;
  lastDeviceMs_ = deviceMs;
  double predicted = extrapolate(nowNs);
  double error = deviceMs - predicted;
  anchorMs_ = std::abs(error) > kSnapMs
                  ? deviceMs
                  : predicted + std::clamp(error * kCorrection, -kMaxStepMs, kMaxStepMs);
  anchorNs_ = nowNs;
}

double PlaybackClock::read(int64_t nowNs) {
  floorMs_ = std::max(floorMs_, extrapolate(nowNs));
  return floorMs_;
}

double PlaybackClock::at(int64_t instantNs) const { return extrapolate(instantNs); }

double PlaybackClock::extrapolate(int64_t instantNs) const {
  double value = anchorMs_ + static_cast<double>(instantNs - anchorNs_) / 1e6 * rate_;
  if (instantNs > anchorNs_) value = std::min(value, lastDeviceMs_ + kMaxLeadMs * std::max(rate_, 1.0));
  return value;
}

}  // namespace platform::audio
