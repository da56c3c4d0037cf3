#include "platform/audio/Channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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
    // Run again on the default device (below): only where one opens.
    const char* wanted = std::getenv(kDeviceVariable);
    if (wanted && BackendChoice::choose() == BackendChoice::Backend::Null)
      GTEST_SKIP() << "no sound device opens";
  }
  static constexpr const char* kDeviceVariable = "ZINDLE_TEST_SOUND_DEVICE";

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
  // Pressed before the pause: where the sound was then; after it: where it
  // holds.
  EXPECT_NEAR(channel->timeAt(now - 30'000'000), current - 30, 3);
  EXPECT_EQ(channel->timeAt(system::Clock::nanos()), channel->time());
}

// What `time()` gives at an instant: the instant is taken just after the
// read, and a read the scheduler broke into is taken again, so the pair is
// exact to a fraction of a millisecond.
struct Stamp {
  int64_t at;
  double time;
};

Stamp stampNow(Channel& channel) {
  for (;;) {
    const int64_t before = system::Clock::nanos();
    const double time = channel.time();
    const int64_t after = system::Clock::nanos();
    if (after - before < 200'000) return {after, time};
  }
}

// How far `timeAt(stamp)` is from the time read at the stamp, over samples.
struct StampErrors {
  int count = 0;
  double sum = 0, worst = 0;
  std::string worstAt;
  void check(const Channel& channel, const Stamp& stamp, const char* where) {
    const double error = std::abs(channel.timeAt(stamp.at) - stamp.time);
    ++count;
    sum += error;
    if (error > worst) {
      worst = error;
      worstAt = std::string(where) + " at " + std::to_string(stamp.time) + " ms";
    }
  }
  void checkAll(const Channel& channel, const std::vector<Stamp>& stamps, const char* where) {
    for (const Stamp& s : stamps) check(channel, s, where);
  }
  double mean() const { return count ? sum / count : 0; }
};

// Stamps taken every few milliseconds for `ms`, each checked about a frame
// (25 ms) after it was taken, as a press is judged when the next frame
// delivers it; the stamps are kept for later checks too.
std::vector<Stamp> stampWhilePlaying(Channel& channel, double ms, StampErrors& errors, const char* where) {
  std::vector<Stamp> stamps;
  std::deque<Stamp> waiting;
  const int64_t end = system::Clock::nanos() + int64_t(ms * 1e6);
  while (system::Clock::nanos() < end) {
    stamps.push_back(stampNow(channel));
    waiting.push_back(stamps.back());
    while (!waiting.empty() && system::Clock::nanos() - waiting.front().at >= 25'000'000) {
      errors.check(channel, waiting.front(), where);
      waiting.pop_front();
    }
    sleepMs(4);
  }
  for (const Stamp& s : waiting) errors.check(channel, s, where);
  return stamps;
}

TEST_F(ChannelTest, TimeAtIsTheTimeReadAtTheStampAcrossASeekAPauseAndAResume) {
  auto channel = Channel::play(sound(4.0));
  ASSERT_NE(channel, nullptr);
  StampErrors errors;
  stampWhilePlaying(*channel, 300, errors, "playing");

  // A stamp from before a seek is judged after it: the position it had then.
  const std::vector<Stamp> beforeSeek = stampWhilePlaying(*channel, 60, errors, "before the seek");
  channel->setTime(2500);
  errors.checkAll(*channel, beforeSeek, "before the seek, read after it");
  const std::vector<Stamp> afterSeek = stampWhilePlaying(*channel, 150, errors, "after the seek");

  const std::vector<Stamp> beforePause = stampWhilePlaying(*channel, 60, errors, "before the pause");
  channel->pause();
  errors.checkAll(*channel, beforePause, "before the pause, read while paused");
  std::vector<Stamp> paused;
  for (int i = 0; i < 10; ++i) {
    paused.push_back(stampNow(*channel));
    sleepMs(5);
  }
  channel->resume();
  const std::vector<Stamp> afterResume = stampWhilePlaying(*channel, 150, errors, "after the resume");
  errors.checkAll(*channel, paused, "while paused, read after the resume");
  errors.checkAll(*channel, beforePause, "before the pause, read after the resume");
  errors.checkAll(*channel, afterSeek, "after the seek, read after the resume");

  ASSERT_GE(errors.count, 200);
  EXPECT_LE(errors.mean(), 1.0);
  EXPECT_LE(errors.worst, 1.0) << errors.worstAt;
}

TEST_F(ChannelTest, TimeAtIsClampedAtTheStartAndTheEndAndNeverGoesBackwards) {
  for (double startMs : {0.0, 150.0}) {
    SCOPED_TRACE(startMs);
    auto data = sound(0.5);
    const int64_t beforePlay = system::Clock::nanos() - 50'000'000;
    auto channel = Channel::play(data, startMs);
    ASSERT_NE(channel, nullptr);
    // Pressed before the sound began: its start, never less.
    EXPECT_EQ(channel->timeAt(beforePlay), startMs);
    StampErrors errors;
    std::vector<Stamp> stamps;
    while (!channel->finished()) {
      AudioDevice::instance().update();
      stamps.push_back(stampNow(*channel));
      sleepMs(3);
      ASSERT_LT(stamps.size(), 2000u) << "the sound never finished";
    }
    const int64_t afterEnd = system::Clock::nanos();
    // Read after the end, every stamp still gets its own time.
    errors.checkAll(*channel, stamps, "read after the end");
    EXPECT_LE(errors.mean(), 1.0);
    EXPECT_LE(errors.worst, 1.0) << errors.worstAt;
    EXPECT_NEAR(channel->timeAt(afterEnd), data->length(), 1e-6);
    EXPECT_NEAR(channel->timeAt(afterEnd + 1'000'000'000), data->length(), 1e-6);
    // Every 0.1 ms from before the start to past the end.
    double previous = -1;
    for (int64_t at = beforePlay; at < afterEnd + 20'000'000; at += 100'000) {
      const double t = channel->timeAt(at);
      ASSERT_GE(t, previous) << "backwards at " << (at - beforePlay) / 1e6 << " ms";
      ASSERT_GE(t, startMs);
      ASSERT_LE(t, data->length() + 1e-6);
      previous = t;
    }
  }
}

// A process that stalls longer than the queue lasts lets the sound play out
// and stop; the position stands where the data ended, then goes on from
// there, not from where the wall clock got to meanwhile.
TEST_F(ChannelTest, AfterTheQueueRanDryThePositionGoesOnFromWhereTheSoundStood) {
  auto channel = Channel::play(sound(3.0));
  ASSERT_NE(channel, nullptr);
  sleepMs(100);
  const Stamp before = stampNow(*channel);
  {
    // The feeder cannot come round while the device is held.
    std::lock_guard stall(AudioDevice::instance().mutex());
    sleepMs(600);
  }
  const Stamp after = stampNow(*channel);
  // The queue holds a few hundred ms: the sound stood for the rest.
  const double played = after.time - before.time;
  const double wall = double(after.at - before.at) / 1e6;
  EXPECT_LT(played, wall - 200) << "the position ran on through the stall";
  EXPECT_GT(played, 100);
  // From there it keeps time again, and a stamp from the stall reads where
  // the sound stood.
  sleepMs(100);
  const Stamp later = stampNow(*channel);
  EXPECT_NEAR(later.time - after.time, double(later.at - after.at) / 1e6, 20);
  EXPECT_LE(channel->timeAt(after.at - 50'000'000), after.time + 1);
  EXPECT_GE(channel->timeAt(after.at - 50'000'000), before.time);
}

// The same on the default device, in a process of its own (the backend is
// chosen once per process): skipped where no sound device opens.
TEST_F(ChannelTest, TimeAtHoldsOnTheDefaultDeviceToo) {
  if (std::getenv(kDeviceVariable)) GTEST_SKIP() << "this is the run on the default device";
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  // Without this process's choice of the null backend, which its
  // environment carries.
  const std::string command = std::string("env -u ALSOFT_DRIVERS -u ALSOFT_CONF ") + kDeviceVariable + "=1 " +
                              BackendChoice::kOverrideVariable + "=default '" + self +
                              "' --gtest_filter='ChannelTest.TimeAtIs*' 2>&1";
  FILE* child = ::popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, child)) output.append(buffer, n);
  const int status = ::pclose(child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  if (output.find("no sound device opens") != std::string::npos) GTEST_SKIP() << "no sound device opens here";
  EXPECT_NE(output.find("[  PASSED  ] 2 tests"), std::string::npos) << output;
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
