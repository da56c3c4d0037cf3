#pragma once
// The evaluated arguments of one call: the first few are kept in place and
// only longer lists go to the heap, so most calls allocate nothing for them.
// Places are constructed only when used: a call pays for the arguments it
// has, not for the room.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"

namespace tesmara::hscript {

class ArgumentList {
 public:
  ArgumentList() = default;
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  ~ArgumentList() {
    for (size_t i = 0; i < size_; ++i) inPlace()[i].~Dynamic();
  }

  void push(runtime::Dynamic v) {
    if (!heap_ && size_ < kInPlace) {
      new (&inPlace()[size_++]) runtime::Dynamic(std::move(v));
      return;
    }
    if (!heap_) {
      heap_ = std::make_unique<std::vector<runtime::Dynamic>>();
      for (size_t i = 0; i < size_; ++i) heap_->push_back(std::move(inPlace()[i]));
    }
    heap_->push_back(std::move(v));
  }
  // Adds the value `make` gives, made in place where it fits.
  template <class Make>
  [[gnu::always_inline]] void emplace(Make&& make) {
    if (!heap_ && size_ < kInPlace) {
      new (&inPlace()[size_]) runtime::Dynamic(make());
      ++size_;
      return;
    }
    push(make());
  }
  [[gnu::always_inline]] runtime::Args args() const {
    return heap_ ? runtime::Args(*heap_) : runtime::Args(inPlace(), size_);
  }

 private:
  static constexpr size_t kInPlace = 6;
  runtime::Dynamic* inPlace() { return std::launder(reinterpret_cast<runtime::Dynamic*>(room_)); }
  const runtime::Dynamic* inPlace() const {
    return std::launder(reinterpret_cast<const runtime::Dynamic*>(room_));
  }
  alignas(runtime::Dynamic) unsigned char room_[kInPlace * sizeof(runtime::Dynamic)];
  size_t size_ = 0;
  // Made only for a long list, so a short one's end costs no call.
  std::unique_ptr<std::vector<runtime::Dynamic>> heap_;
};

}  // namespace tesmara::hscript
