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
    if (stackPointer() >= limit_) [[likely]]
      return false;
    return belowLimit();
  }

 private:
  // Where the stack is now. Read from the register where that is possible:
  // asking for the frame's address would give every function that asks a
  // frame of its own, and keep it from handing its last call on in place.
  static uintptr_t stackPointer() {
#if defined(__x86_64__)
    uintptr_t sp;
    asm volatile("mov %%rsp, %0" : "=r"(sp));
    return sp;
#else
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
#endif
  }


  // The lowest address a frame may have; 1 where the stack is unknown.
  static uintptr_t computeLimit();
  // Whether the stack is below the limit, working the limit out first on a
  // thread that has not asked yet: until then every frame seems below it,
  // so the common answer takes one compare.
  static bool belowLimit();
  static constexpr uintptr_t kUnknown = UINTPTR_MAX;
  static inline thread_local uintptr_t limit_ = kUnknown;
};

}  // namespace tesmara::hscript
