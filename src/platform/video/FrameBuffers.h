#pragma once
// The pictures a video decodes, handed from libvlc's video thread to the
// main thread without copying: the decoder writes straight into one of a
// few buffers, marks it shown, and the main thread takes the newest shown
// buffer to upload. A buffer being written, the newest shown one and the
// one being read are never the same, so neither side waits for the other
// beyond a short lock; a shown picture that the main thread never took is
// simply overwritten by a newer one.
//
// Every picture the writer locks gets a ticket of its own, and the writer
// names it when it unlocks or shows the picture. A new format (`reset`)
// may come while the decoder of the previous media still writes a picture:
// that buffer is set aside, untouched, until its ticket is unlocked, and
// whatever the old ticket reports afterwards changes nothing of the new
// buffers.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::video {

class FrameBuffers {
 public:
  static constexpr int kCount = 4;

  // New buffers for pictures of `width` x `height`, rows `pitch` bytes
  // apart and `lines` rows long (at least the height). Waits until the
  // reader has released what it took (a short upload on the main thread);
  // never waits for the writer.
  void reset(int width, int height, int pitch, int lines);

  // Writer (video thread). `lock` returns the buffer to write and its
  // ticket (never negative), or null (ticket -1) before `reset` and while
  // every buffer is taken.
  uint8_t* lock(int* ticket);
  void unlock(int ticket);
  void display(int ticket);

  // Reader (main thread): the newest shown picture not taken before, or
  // null. It stays untouched until `release`.
  const uint8_t* acquire();
  void release();

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return pitch_; }
  // Pictures shown by the decoder, and those the reader took.
  uint64_t displayed() const;
  uint64_t taken() const;
  // Buffers set aside by `reset` while still being written.
  size_t retired() const;

 private:
  enum class State { Free, Writing, Filled, Shown, Reading };
  struct Retired {
    int ticket;
    std::vector<uint8_t> pixels;
  };
  int slotOf(int ticket) const;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::array<std::vector<uint8_t>, kCount> buffers_;
  std::array<State, kCount> states_{};
  std::array<int, kCount> tickets_{-1, -1, -1, -1};
  std::vector<Retired> retired_;
  int nextTicket_ = 0;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  uint64_t displayed_ = 0;
  uint64_t taken_ = 0;
};

}  // namespace platform::video
