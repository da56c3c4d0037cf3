#include "platform/video/FrameBuffers.h"

#include <algorithm>
#include <climits>

namespace platform::video {

void FrameBuffers::reset(int width, int height, int pitch, int lines) {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] {
    for (State state : states_)
      if (state == State::Reading) return false;
    return true;
  });
  width_ = width;
  height_ = height;
  pitch_ = pitch;
  for (size_t i = 0; i < kCount; ++i) {
    // The writer may still be filling this one with a picture of the old
    // format: it keeps its memory until that picture is unlocked.
    if (states_[i] == State::Writing) retired_.push_back({tickets_[i], std::move(buffers_[i])});
    buffers_[i] = std::vector<uint8_t>(size_t(pitch) * size_t(lines), 0);
  }
  states_.fill(State::Free);
  tickets_.fill(-1);
}

int FrameBuffers::slotOf(int ticket) const {
  if (ticket < 0) return -1;
  for (int i = 0; i < kCount; ++i)
    if (tickets_[size_t(i)] == ticket) return i;
  return -1;
}

uint8_t* FrameBuffers::lock(int* ticket) {
  std::lock_guard lock(mutex_);
  *ticket = -1;
  if (buffers_[0].empty()) return nullptr;
  // A free buffer first; else one written but never shown (a dropped
  // picture); else the shown one, which the reader has not taken yet. The
  // buffer being read always stays.
  for (State wanted : {State::Free, State::Filled, State::Shown})
    for (size_t i = 0; i < kCount; ++i)
      if (states_[i] == wanted) {
        states_[i] = State::Writing;
        tickets_[i] = nextTicket_;
        *ticket = nextTicket_;
        nextTicket_ = nextTicket_ == INT_MAX ? 0 : nextTicket_ + 1;
        return buffers_[i].data();
      }
  return nullptr;
}

void FrameBuffers::unlock(int ticket) {
  std::lock_guard lock(mutex_);
  const int slot = slotOf(ticket);
  if (slot < 0) {
    // A picture of the format before the last reset: nothing waits for it.
    std::erase_if(retired_, [ticket](const Retired& r) { return r.ticket == ticket; });
    return;
  }
  if (states_[size_t(slot)] == State::Writing) states_[size_t(slot)] = State::Filled;
}

void FrameBuffers::display(int ticket) {
  std::lock_guard lock(mutex_);
  const int slot = slotOf(ticket);
  // Only the picture this ticket still stands for: not one of the old
  // format, nor a buffer handed to a newer picture since.
  if (slot < 0) return;
  State& state = states_[size_t(slot)];
  if (state != State::Writing && state != State::Filled) return;
  for (State& other : states_)
    if (other == State::Shown) other = State::Free;
  state = State::Shown;
  ++displayed_;
}

const uint8_t* FrameBuffers::acquire() {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < kCount; ++i)
    if (states_[i] == State::Shown) {
      states_[i] = State::Reading;
      ++taken_;
      return buffers_[i].data();
    }
  return nullptr;
}

void FrameBuffers::release() {
  {
    std::lock_guard lock(mutex_);
    for (State& state : states_)
      if (state == State::Reading) state = State::Free;
  }
  released_.notify_all();
}

uint64_t FrameBuffers::displayed() const {
  std::lock_guard lock(mutex_);
  return displayed_;
}

uint64_t FrameBuffers::taken() const {
  std::lock_guard lock(mutex_);
  return taken_;
}

size_t FrameBuffers::retired() const {
  std::lock_guard lock(mutex_);
  return retired_.size();
}

}  // namespace platform::video
