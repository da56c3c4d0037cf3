#pragma once
// Deeply nested source (or a tree made cyclic through reflection) must end
// in a clear error, not a crash. The recursive walkers ask before each step
// whether the native stack left is below a margin; the margin covers one
// more step and the unwinding of the error, whatever a build's frame sizes.
// The interpreter asks on every node, so the question is a compare against
// a limit worked out once per thread.

#include <cstdint>

namespace tesmara::hscript {

class StackGuard {
 public:
  static bool exhausted() {
    if (!limit_) limit_ = computeLimit();
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < limit_;
  }

 private:
  // The lowest address a frame may have; 1 where the stack is unknown.
  static uintptr_t computeLimit();
  static inline thread_local uintptr_t limit_ = 0;
};

}  // namespace tesmara::hscript
