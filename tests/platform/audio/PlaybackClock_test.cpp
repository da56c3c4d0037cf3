#include "platform/audio/PlaybackClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace platform::audio {
namespace {

constexpr int64_t kMs = 1'000'000;

// A device like the null backend's: the position moves in steps of one mixing
// period, and each read is off by a random amount on top.
struct JitteryDevice {
  double periodMs = 23.2;
  double rate = 1.0;
  std::mt19937 random{12345};
  std::uniform_real_distribution<double> jitter{-4.0, 17.0};
  double lastValue = -1;
  double truth(double realMs) const { return realMs * rate; }
  double read(double realMs) {
    double stepped = std::floor(realMs / periodMs) * periodMs * rate;
    // A read returns the same value until the mixer moves on.
    if (stepped != lastValue) lastValue = stepped + jitter(random);
    return lastValue;
  }
};

TEST(PlaybackClock, NeverGoesBackwardsAndStaysCloseToTheTruth) {
  for (double rate : {1.0, 1.5, 0.5}) {
    SCOPED_TRACE(rate);
    JitteryDevice device;
    device.rate = rate;
    PlaybackClock clock;
    clock.start(0, 0, rate);
    double previous = -1;
    double worstStep = 0, worstError = 0;
    const int64_t frame = 16'667'000;
    // Ten seconds of a 60 Hz game reading the clock, a device read per frame.
    for (int64_t ns = 0; ns < 10'000 * kMs; ns += frame) {
      double real = static_cast<double>(ns) / kMs;
      clock.observe(device.read(real), ns);
      double now = clock.read(ns);
      ASSERT_GE(now, previous) << "went backwards at " << real << " ms";
      if (real > 1000) {
        worstStep = std::max(worstStep, std::abs((now - previous) - 16.667 * rate));
        worstError = std::max(worstError, std::abs(now - device.truth(real)));
      }
      previous = now;
    }
    // Raw reads jump by up to a period plus 21 ms of spread; the smoothed
    // clock moves by a frame's worth give or take a few milliseconds, and
    // never strays from the truth by more than a period and the jitter.
    EXPECT_LT(worstStep, 3.0 * std::max(rate, 1.0));
    EXPECT_LT(worstError, 20.0 * std::max(rate, 1.0));
  }
}

TEST(PlaybackClock, StaleReadsCarryNoWeight) {
  PlaybackClock clock;
  clock.start(0, 0);
  clock.observe(100, 100 * kMs);
  // The same value read much later says nothing new: the clock keeps moving.
  clock.observe(100, 140 * kMs);
  EXPECT_NEAR(clock.read(140 * kMs), 140, 1e-9);
}

TEST(PlaybackClock, LargeErrorsSnapButNeverStepBack) {
  PlaybackClock clock;
  clock.start(0, 0);
  for (int t = 20; t <= 500; t += 20) clock.observe(t, t * kMs);
  EXPECT_NEAR(clock.read(500 * kMs), 500, 1e-9);
  // The device stalled and is far behind: the clock holds where it had got
  // to when the stall was noticed (read or not) until the device catches up.
  clock.observe(300, 520 * kMs);
  EXPECT_EQ(clock.read(520 * kMs), 520);
  clock.observe(420, 640 * kMs);
  EXPECT_EQ(clock.read(640 * kMs), 520);
  EXPECT_NEAR(clock.read(800 * kMs), 580, 1e-9);
  // Far ahead (the device skipped): taken at once.
  clock.observe(1000, 800 * kMs);
  EXPECT_NEAR(clock.read(800 * kMs), 1000, 1e-9);
}

TEST(PlaybackClock, StopsSoonAfterTheDeviceStopsDelivering) {
  PlaybackClock clock;
  clock.start(0, 0);
  clock.observe(50, 50 * kMs);
  EXPECT_NEAR(clock.read(10'000 * kMs), 50 + PlaybackClock::kMaxLeadMs, 1e-9);
}

TEST(PlaybackClock, RateChangesKeepThePositionContinuous) {
  PlaybackClock clock;
  clock.start(1000, 0);
  clock.setRate(2.0, 100 * kMs);
  EXPECT_NEAR(clock.read(100 * kMs), 1100, 1e-9);
  EXPECT_NEAR(clock.read(150 * kMs), 1200, 1e-9);
}

TEST(PlaybackClock, TimeAtGivesThePositionAtAPastOrFutureInstant) {
  PlaybackClock clock;
  clock.start(2000, 10 * kMs, 1.0);
  clock.observe(2040, 50 * kMs);
  double now = clock.read(60 * kMs);
  // A key pressed 12 ms ago was pressed 12 ms of song earlier.
  EXPECT_NEAR(clock.at(48 * kMs), now - 12, 1e-9);
  EXPECT_NEAR(clock.at(64 * kMs), now + 4, 1e-9);
  clock.setRate(0.5, 60 * kMs);
  EXPECT_NEAR(clock.at(80 * kMs), now + 10, 1e-9);
}

TEST(PlaybackClock, APastInstantGetsWhatReadGaveThenWhateverCameAfter) {
  JitteryDevice device;
  device.periodMs = 5.8;
  PlaybackClock clock;
  clock.start(300, 0);
  // Before the start: the start position, never extrapolated below it.
  EXPECT_EQ(clock.at(-50 * kMs), 300);
  // Reads every 2 ms, each answered by `at` for its instant 30 ms later,
  // after more device values (and their corrections) have come.
  std::vector<std::pair<int64_t, double>> reads;
  double worst = 0;
  size_t checked = 0;
  for (int64_t ns = 0; ns < 2000 * kMs; ns += 2 * kMs) {
    clock.observe(300 + device.read(double(ns) / kMs), ns);
    reads.push_back({ns, clock.read(ns)});
    for (; checked < reads.size() && reads[checked].first <= ns - 30 * kMs; ++checked)
      worst = std::max(worst, std::abs(clock.at(reads[checked].first) - reads[checked].second));
  }
  EXPECT_LT(worst, 1e-9);
  // Between two reads the clock never steps back, even where a correction
  // pulled its anchor back.
  double previous = clock.at(0);
  for (int64_t ns = 0; ns < 2000 * kMs; ns += kMs / 10) {
    ASSERT_GE(clock.at(ns), previous) << double(ns) / kMs << " ms";
    previous = clock.at(ns);
  }
}

TEST(PlaybackClock, APastStallIsHeldAtTheValueReachedWhenItWasNoticed) {
  PlaybackClock clock;
  clock.start(0, 0);
  for (int t = 20; t <= 500; t += 20) clock.observe(t, t * kMs);
  clock.observe(300, 520 * kMs);
  clock.observe(420, 640 * kMs);
  clock.observe(560, 780 * kMs);
  // Asked after the stall is over, each instant still gets what a read then
  // gave: running, held, running again.
  EXPECT_NEAR(clock.at(510 * kMs), 510, 1e-9);
  EXPECT_EQ(clock.at(600 * kMs), 520);
  EXPECT_EQ(clock.at(700 * kMs), 520);
  EXPECT_NEAR(clock.at(770 * kMs), 550, 1e-9);
  EXPECT_NEAR(clock.at(790 * kMs), 570, 1e-9);
}

TEST(PlaybackClock, AfterAnUnderrunItStoodWhereTheDataEndedAndGoesOnFromThere) {
  PlaybackClock clock;
  clock.start(0, 0);
  for (int t = 10; t <= 200; t += 10) clock.observe(t, t * kMs);
  // The device played its last data at 220 and stood; the clock ran on.
  EXPECT_NEAR(clock.read(300 * kMs), 300, 1e-9);
  clock.hold(220, 300 * kMs);
  EXPECT_NEAR(clock.at(210 * kMs), 210, 1e-9);
  EXPECT_EQ(clock.at(250 * kMs), 220);
  EXPECT_EQ(clock.at(299 * kMs), 220);
  EXPECT_EQ(clock.read(300 * kMs), 220);
  EXPECT_NEAR(clock.read(350 * kMs), 270, 1e-9);
  EXPECT_NEAR(clock.at(350 * kMs), 270, 1e-9);
  // Fresh device values from the restart on correct it as before.
  clock.observe(272, 352 * kMs);
  EXPECT_NEAR(clock.read(352 * kMs), 272, 1e-9);
}

}  // namespace
}  // namespace platform::audio
