#include "platform/video/FrameBuffers.h"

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
  for (auto& buffer : buffers_) buffer.assign(size_t(pitch) * size_t(lines), 0);
  states_.fill(State::Free);
}

uint8_t* FrameBuffers::lock(int* index) {
  std::lock_guard lock(mutex_);
  if (buffers_[0].empty()) return nullptr;
  // A free buffer first; else one written but never shown (a dropped
  // picture); else the shown one, which the reader has not taken yet. The
  // buffer being read always stays.
  for (State wanted : {State::Free, State::Filled, State::Shown})
    for (int i = 0; i < kCount; ++i)
      if (states_[size_t(i)] == wanted) {
        states_[size_t(i)] = State::Writing;
        *index = i;
        return buffers_[size_t(i)].data();
      }
  return nullptr;
}

void FrameBuffers::unlock(int index) {
  std::lock_guard lock(mutex_);
  if (index < 0 || index >= kCount) return;
  if (states_[size_t(index)] == State::Writing) states_[size_t(index)] = State::Filled;
}

void FrameBuffers::display(int index) {
  std::lock_guard lock(mutex_);
  if (index < 0 || index >= kCount) return;
  for (State& state : states_)
    if (state == State::Shown) state = State::Free;
  states_[size_t(index)] = State::Shown;
  ++displayed_;
}

const uint8_t* FrameBuffers::acquire() {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kCount; ++i)
    if (states_[size_t(i)] == State::Shown) {
      states_[size_t(i)] = State::Reading;
      ++taken_;
      return buffers_[size_t(i)].data();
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

}  // namespace platform::video
