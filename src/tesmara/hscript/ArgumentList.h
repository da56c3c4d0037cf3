#pragma once
// The evaluated arguments of one call: the first few are kept in place and
// only longer lists go to the heap, so most calls allocate nothing for them.

#include <cstddef>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"

namespace tesmara::hscript {

class ArgumentList {
 public:
  void push(runtime::Dynamic v) {
    if (heap_.empty() && size_ < kInPlace) {
      inPlace_[size_++] = std::move(v);
      return;
    }
    if (heap_.empty())
      for (size_t i = 0; i < size_; ++i) heap_.push_back(std::move(inPlace_[i]));
    heap_.push_back(std::move(v));
  }
  runtime::Args args() const { return heap_.empty() ? runtime::Args(inPlace_, size_) : runtime::Args(heap_); }

 private:
  static constexpr size_t kInPlace = 6;
  runtime::Dynamic inPlace_[kInPlace];
  std::vector<runtime::Dynamic> heap_;
  size_t size_ = 0;
};

}  // namespace tesmara::hscript
