#include "platform/video/FrameBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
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

// A new media's format comes while the old media's decoder still writes
// its last picture: that buffer must outlive the reset and never be handed
// to the new media's pictures, whichever size they have.
TEST(FrameBuffersTest, APictureStillBeingWrittenOutlivesTheReset) {
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"same size", 4, 4}, Case{"smaller", 2, 2}, Case{"larger", 64, 48}}) {
    SCOPED_TRACE(c.name);
    FrameBuffers frames;
    frames.reset(4, 4, 16, 4);
    int old = -1;
    uint8_t* writing = frames.lock(&old);
    ASSERT_NE(writing, nullptr);
    frames.reset(c.width, c.height, c.width * 4, c.height);
    EXPECT_EQ(frames.retired(), 1u);
    std::vector<uint8_t*> fresh;
    for (int i = 0; i < FrameBuffers::kCount; ++i) {
      int ticket = -1;
      fresh.push_back(frames.lock(&ticket));
      ASSERT_NE(fresh.back(), nullptr);
      EXPECT_NE(fresh.back(), writing) << "handed to a new picture while the old decoder writes it";
    }
    // The old decoder finishes its picture, then reports it.
    std::memset(writing, 0xAB, 16 * 4);
    for (uint8_t* p : fresh) EXPECT_EQ(p[0], 0);
    frames.display(old);
    frames.unlock(old);
    EXPECT_EQ(frames.retired(), 0u);
    EXPECT_EQ(frames.acquire(), nullptr) << "a picture of the old format was shown";
  }
}

// Pictures are reported by ticket: a report that comes late (after the
// reset, or after its buffer went to a newer picture) changes nothing.
TEST(FrameBuffersTest, LateReportsOfAPictureChangeNothing) {
  FrameBuffers frames;
  frames.reset(1, 1, 4, 1);
  // Shown before it is unlocked, as libvlc's pool does.
  int first = -1;
  frames.lock(&first);
  frames.display(first);
  std::vector<int> busy(FrameBuffers::kCount - 1);
  for (int& ticket : busy) ASSERT_NE(frames.lock(&ticket), nullptr);
  int reused = -1;
  uint8_t* again = frames.lock(&reused);
  ASSERT_NE(again, nullptr) << "the shown picture's buffer goes to the next picture";
  frames.unlock(first);
  int extra = -1;
  uint8_t* other = frames.lock(&extra);
  EXPECT_NE(other, again) << "two pictures written into one buffer";
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(extra, -1);
  frames.display(first);
  EXPECT_EQ(frames.displayed(), 1u) << "a late report showed a picture still being written";
  frames.display(reused);
  EXPECT_EQ(frames.acquire(), again);
  frames.release();
}

// Writer, reader and a stream of format changes at once; every picture the
// reader gets is whole, whatever the order the threads meet in. Most
// useful under the sanitisers.
TEST(FrameBuffersTest, FormatChangesDuringPlayKeepPicturesWhole) {
  FrameBuffers frames;
  constexpr int kSmallest = 2 * 4 * 2;
  frames.reset(2, 2, 8, 2);
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread writer([&] {
    for (uint8_t value = 1; !stop; value = uint8_t(value % 250 + 1)) {
      int ticket = -1;
      if (uint8_t* p = frames.lock(&ticket)) std::memset(p, value, kSmallest);
      frames.display(ticket);
      frames.unlock(ticket);
    }
  });
  std::thread reader([&] {
    while (!stop) {
      if (const uint8_t* p = frames.acquire()) {
        if (std::any_of(p, p + kSmallest, [&](uint8_t b) { return b != p[0]; })) ++torn;
        frames.release();
      }
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const int size = 2 + i % 5;
    frames.reset(size, size, size * 4, size);
  }
  stop = true;
  writer.join();
  reader.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace platform::video
