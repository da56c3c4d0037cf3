#include "platform/video/FrameBuffers.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace platform::video {
namespace {

TEST(FrameBuffersTest, NothingToWriteOrReadBeforeReset) {
  FrameBuffers frames;
  int index = -1;
  EXPECT_EQ(frames.lock(&index), nullptr);
  EXPECT_EQ(frames.acquire(), nullptr);
}

TEST(FrameBuffersTest, ReaderTakesTheNewestShownPictureOnce) {
  FrameBuffers frames;
  frames.reset(2, 2, 8, 2);
  int first = -1, second = -1;
  uint8_t* a = frames.lock(&first);
  a[0] = 1;
  frames.display(first);
  frames.unlock(first);
  uint8_t* b = frames.lock(&second);
  ASSERT_NE(a, b);
  b[0] = 2;
  frames.display(second);
  frames.unlock(second);
  const uint8_t* read = frames.acquire();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read[0], 2) << "the older picture was superseded";
  frames.release();
  EXPECT_EQ(frames.acquire(), nullptr) << "nothing new";
  EXPECT_EQ(frames.displayed(), 2u);
  EXPECT_EQ(frames.taken(), 1u);
}

TEST(FrameBuffersTest, WriterNeverGetsTheBufferBeingRead) {
  FrameBuffers frames;
  frames.reset(1, 1, 4, 1);
  int index = -1;
  frames.lock(&index);
  frames.display(index);
  const uint8_t* reading = frames.acquire();
  // Written, shown or dropped: however the decoder goes on, the picture
  // being read stays untouched.
  for (int i = 0; i < 20; ++i) {
    int next = -1;
    uint8_t* written = frames.lock(&next);
    ASSERT_NE(written, nullptr);
    EXPECT_NE(written, reading);
    if (i % 3) frames.display(next);
    frames.unlock(next);
  }
  frames.release();
}

TEST(FrameBuffersTest, ResetWaitsForTheReader) {
  FrameBuffers frames;
  frames.reset(1, 1, 4, 1);
  int index = -1;
  frames.lock(&index);
  frames.display(index);
  ASSERT_NE(frames.acquire(), nullptr);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    frames.reset(4, 4, 16, 4);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(done);
  frames.release();
  writer.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(frames.width(), 4);
}

}  // namespace
}  // namespace platform::video
