#include "tesmara/hscript/StackGuard.h"

#include <pthread.h>

#include <cstdint>

namespace tesmara::hscript {
namespace {

constexpr uintptr_t kMargin = 256 * 1024;

// The lowest usable address of this thread's stack (stacks grow down here).
uintptr_t stackFloor() {
  thread_local uintptr_t floor = [] {
    pthread_attr_t attr;
    uintptr_t low = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      void* addr = nullptr;
      size_t size = 0;
      if (pthread_attr_getstack(&attr, &addr, &size) == 0) low = reinterpret_cast<uintptr_t>(addr);
      pthread_attr_destroy(&attr);
    }
    return low;
  }();
  return floor;
}

}  // namespace

bool StackGuard::exhausted() {
  uintptr_t floor = stackFloor();
  if (floor == 0) return false;
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  return here < floor + kMargin;
}

}  // namespace tesmara::hscript
