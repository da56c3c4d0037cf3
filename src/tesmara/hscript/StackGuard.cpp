#include "tesmara/hscript/StackGuard.h"

#include <pthread.h>

namespace tesmara::hscript {
namespace {

constexpr uintptr_t kMargin = 256 * 1024;

}  // namespace

uintptr_t StackGuard::computeLimit() {
  // Stacks grow down here: the limit is the margin above the lowest usable
  // address.
  pthread_attr_t attr;
  uintptr_t low = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0) low = reinterpret_cast<uintptr_t>(addr);
    pthread_attr_destroy(&attr);
  }
  return low ? low + kMargin : 1;
}

bool StackGuard::belowLimit() {
  if (limit_ == kUnknown) limit_ = computeLimit();
  return stackPointer() < limit_;
}

}  // namespace tesmara::hscript
