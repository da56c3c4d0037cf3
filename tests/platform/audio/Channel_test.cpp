#include "platform/audio/Channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioFixtures.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/audio/SoundData.h"
#include "platform/system/Clock.h"

namespace platform::audio {
namespace {

using namespace std::chrono_literals;

void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// Real playback on the device, which on machines without sound hardware is
// the null backend: positions advance in real time, nothing is heard.
class ChannelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv(BackendChoice::kOverrideVariable, "null", 0);
    AudioDevice::instance().update();
  }
  void SetUp() override {
    if (!AudioDevice::instance().available()) GTEST_SKIP() << "no audio device at all";
  }

  static std::shared_ptr<const SoundData> sound(double seconds, double streamAbove = SoundData::kStreamAboveMs) {
    return SoundData::fromBytes(audio_test::tone(seconds), "tone", streamAbove);
  }

  // Polls the device like the game loop does, until `channel` has an event of
  // `kind` or the time runs out; counts the events of that kind seen.
  static int waitForEvent(const std::shared_ptr<Channel>& channel, ChannelEvent::Kind kind,
                          double timeoutMs, bool stopAtFirst = true) {
    int seen = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      for (const ChannelEvent& event : AudioDevice::instance().update())
        if (event.channel.lock() == channel && event.kind == kind) ++seen;
      if (seen > 0 && stopAtFirst) break;
      sleepMs(5);
    }
    return seen;
  }
};

TEST_F(ChannelTest, PositionAdvancesInRealTimeAndNeverBackwards) {
  auto channel = Channel::play(sound(2.0));
  ASSERT_NE(channel, nullptr);
  auto start = std::chrono::steady_clock::now();
  double previous = channel->time();
  EXPECT_LT(previous, 5.0);
  while (std::chrono::steady_clock::now() - start < 400ms) {
    double now = channel->time();
    ASSERT_GE(now, previous);
    previous = now;
    sleepMs(1);
  }
  double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NEAR(channel->time(), elapsed, 40.0);
  EXPECT_TRUE(channel->playing());
}

TEST_F(ChannelTest, PausedPositionHoldsAndResumeContinuesThere) {
  auto channel = Channel::play(sound(2.0));
  ASSERT_NE(channel, nullptr);
  sleepMs(200);
  channel->pause();
  double paused = channel->time();
  EXPECT_NEAR(paused, 200, 40);
  sleepMs(150);
  EXPECT_EQ(channel->time(), paused);
  EXPECT_EQ(channel->state(), Channel::State::Paused);
  channel->resume();
  EXPECT_NEAR(channel->time(), paused, 3);
  sleepMs(150);
  EXPECT_NEAR(channel->time(), paused + 150, 40);
}

TEST_F(ChannelTest, SetTimeJumpsWhilePlayingAndMovesTheResumePointWhilePaused) {
  auto channel = Channel::play(sound(3.0));
  ASSERT_NE(channel, nullptr);
  channel->setTime(2000);
  EXPECT_NEAR(channel->time(), 2000, 3);
  sleepMs(100);
  EXPECT_NEAR(channel->time(), 2100, 40);
  channel->pause();
  channel->setTime(500);
  EXPECT_EQ(channel->time(), 500);
  channel->resume();
  EXPECT_NEAR(channel->time(), 500, 3);
  sleepMs(100);
  EXPECT_NEAR(channel->time(), 600, 40);
}

TEST_F(ChannelTest, PitchChangesTheRateOfTheClock) {
  Channel::Settings fast;
  fast.pitch = 2.0;
  auto channel = Channel::play(sound(3.0), 0, fast);
  ASSERT_NE(channel, nullptr);
  sleepMs(300);
  double t = channel->time();
  EXPECT_NEAR(t, 600, 60);
  channel->setPitch(0.5);
  sleepMs(200);
  EXPECT_NEAR(channel->time(), t + 100, 40);
}

TEST_F(ChannelTest, CompletionIsFoundByPollingAndTheTimeStopsAtTheEnd) {
  auto data = sound(0.3);
  auto channel = Channel::play(data);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 2000), 1);
  EXPECT_TRUE(channel->finished());
  EXPECT_NEAR(channel->time(), data->length(), 0.5);
  // Reported once only.
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 100), 0);
}

TEST_F(ChannelTest, EndTimeEndsPlaybackEarly) {
  Channel::Settings settings;
  settings.endTimeMs = 150;
  auto channel = Channel::play(sound(2.0), 0, settings);
  ASSERT_NE(channel, nullptr);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 2000), 1);
  double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NEAR(took, 150, 80);
  EXPECT_NEAR(channel->time(), 150, 0.5);
}

TEST_F(ChannelTest, StartingPastTheEndFinishesAtOnce) {
  auto channel = Channel::play(sound(0.2), 5000);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 500), 1);
}

TEST_F(ChannelTest, LoopsRestartAtTheLoopStartAndNeverFinish) {
  Channel::Settings settings;
  settings.looped = true;
  settings.loopStartMs = 200;
  auto channel = Channel::play(sound(0.4), 0, settings);
  ASSERT_NE(channel, nullptr);
  // Passes end at 400, 600, 800 and 1000 ms.
  int loops = waitForEvent(channel, ChannelEvent::Kind::Looped, 1100, false);
  EXPECT_GE(loops, 3);
  EXPECT_LE(loops, 4);
  EXPECT_TRUE(channel->playing());
  double t = channel->time();
  EXPECT_GE(t, 200);
  EXPECT_LE(t, 400);
}

TEST_F(ChannelTest, LoopWithAnEndTimeWrapsThere) {
  Channel::Settings settings;
  settings.looped = true;
  settings.loopStartMs = 100;
  settings.endTimeMs = 250;
  auto channel = Channel::play(sound(2.0), 0, settings);
  ASSERT_NE(channel, nullptr);
  EXPECT_GE(waitForEvent(channel, ChannelEvent::Kind::Looped, 800, false), 3);
  double t = channel->time();
  EXPECT_GE(t, 100);
  EXPECT_LE(t, 250);
}

TEST_F(ChannelTest, AnEmptyLoopEndsInsteadOfSpinning) {
  Channel::Settings settings;
  settings.looped = true;
  settings.loopStartMs = 300;
  settings.endTimeMs = 100;
  auto channel = Channel::play(sound(1.0), 0, settings);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 1000), 1);
}

TEST_F(ChannelTest, StreamedSoundsPlaySeekAndFinish) {
  auto data = sound(2.0, /*streamAbove=*/500);
  ASSERT_TRUE(data->streamed());
  auto channel = Channel::play(data, 1500);
  ASSERT_NE(channel, nullptr);
  sleepMs(100);
  EXPECT_NEAR(channel->time(), 1600, 40);
  EXPECT_EQ(waitForEvent(channel, ChannelEvent::Kind::Finished, 2000), 1);
  EXPECT_NEAR(channel->time(), 2000, 0.5);
}

TEST_F(ChannelTest, TimeAtGivesThePositionAtAnEventStamp) {
  auto channel = Channel::play(sound(2.0));
  ASSERT_NE(channel, nullptr);
  sleepMs(200);
  int64_t now = system::Clock::nanos();
  double current = channel->time();
  EXPECT_NEAR(channel->timeAt(now - 30'000'000), current - 30, 3);
  channel->pause();
  EXPECT_EQ(channel->timeAt(now - 30'000'000), channel->time());
}

TEST_F(ChannelTest, PeaksComeFromThePcmAtThePositionScaledByTheGain) {
  auto data = SoundData::fromBytes(audio_test::tone(2.0, 2, 44100, 0.8f, {}, true), "half");
  Channel::Settings settings;
  settings.gain = 0.5;
  auto channel = Channel::play(data, 0, settings);
  ASSERT_NE(channel, nullptr);
  EXPECT_LT(channel->peaks().left, 0.01);
  channel->setTime(1500);
  Peaks loud = channel->peaks();
  EXPECT_NEAR(loud.left, 0.4, 0.06);
  EXPECT_NEAR(loud.right, 0.2, 0.04);
  channel->setPan(1.0);
  EXPECT_NEAR(channel->peaks().left, 0, 1e-9);
  channel->pause();
  EXPECT_EQ(channel->peaks().left, 0);
}

TEST_F(ChannelTest, NoDataGivesNoChannel) { EXPECT_EQ(Channel::play(nullptr), nullptr); }

}  // namespace
}  // namespace platform::audio
