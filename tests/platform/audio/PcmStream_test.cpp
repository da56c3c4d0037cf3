/*
 * Drives a push stream on the available audio device, with the null backend as the default choice,
 * and judges it by the state it reports, not by sound. The fixture picks the backend once for the
 * suite and skips a test when no device is available. Each test opens a stream of its own, so
 * queued blocks and gain don't carry over.
 */
#include "platform/audio/PcmStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"

namespace platform::audio {
namespace {

class PcmStreamTest : public ::testing::Test {
 protected:
  // The final 0 keeps a value that is already set, so a run can still choose another backend. This
  // happens before SetUp asks for the device.
  static void SetUpTestSuite() { setenv(BackendChoice::kOverrideVariable, "null", 0); }
  void SetUp() override {
    if (!AudioDevice::instance().available()) GTEST_SKIP() << "no audio device at all";
  }
  // The sine advances per value, not per frame, so in stereo the two channels are one step apart.
  static std::vector<int16_t> tone(int frames, int channels) {
    std::vector<int16_t> pcm(size_t(frames) * size_t(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(8000 * std::sin(double(i) * 0.1));
    return pcm;
  }
};

TEST_F(PcmStreamTest, OpensOnlyForFormsItPlays) {
  EXPECT_TRUE(PcmStream::open(22050, 1));
  EXPECT_TRUE(PcmStream::open(48000, 2));
  EXPECT_FALSE(PcmStream::open(0, 1));
  EXPECT_FALSE(PcmStream::open(44100, 6));
}

TEST_F(PcmStreamTest, PushedBlocksPlayAndPauseKeepsThem) {
  auto stream = PcmStream::open(22050, 2);
  ASSERT_TRUE(stream);
  const auto block = tone(882, 2);
  // 882 frames at 22050 Hz last 40 ms, so ten blocks queue 400 ms and the stream is still busy
  // when it is checked.
  for (int i = 0; i < 10; ++i) stream->push(block.data(), 882, 0);
  EXPECT_EQ(stream->framesPushed(), 8820);
  EXPECT_TRUE(stream->playing());
  stream->pause();
  EXPECT_FALSE(stream->playing());
  stream->push(block.data(), 882, 0);
  EXPECT_FALSE(stream->playing()) << "a push while paused does not start it";
  stream->resume();
  EXPECT_TRUE(stream->playing());
  stream->flush();
  EXPECT_FALSE(stream->playing());
  stream->push(block.data(), 882, 0);
  EXPECT_TRUE(stream->playing()) << "plays again after a flush";
  // Null data and a zero count add nothing. The total is the ten blocks, the one pushed while
  // paused and the one after the flush, so flushing doesn't reset it.
  stream->push(nullptr, 100, 0);
  stream->push(block.data(), 0, 0);
  EXPECT_EQ(stream->framesPushed(), 882 * 12);
}

// A block meant for later waits behind silence: the source has more queued
// than the block itself.
TEST_F(PcmStreamTest, EarlyBlocksStartOnTime) {
  auto stream = PcmStream::open(10000, 1);
  ASSERT_TRUE(stream);
  const auto block = tone(100, 1);  // 10 ms
  stream->push(block.data(), 100, 300'000);
  // The sleep far outlasts the 10 ms block, so only silence queued ahead of it can keep the stream
  // playing.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_TRUE(stream->playing()) << "still in the silence before the block";
}

TEST_F(PcmStreamTest, GainIsNeverNegativeOrNotANumber) {
  auto stream = PcmStream::open(22050, 1);
  ASSERT_TRUE(stream);
  // A stored NaN would fail here, as it equals nothing. Gains above 1 are kept as given.
  const std::pair<double, double> table[] = {{0.25, 0.25}, {-3, 0}, {std::nan(""), 0}, {1.5, 1.5}};
  for (const auto& [given, kept] : table) {
    stream->setGain(given);
    EXPECT_EQ(stream->gain(), kept) << given;
  }
}

}  // namespace
}  // namespace platform::audio
