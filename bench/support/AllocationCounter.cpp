#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "runtime/Slab.h"

namespace bench {

namespace {
// Plain data, so a thread's count needs no set-up, even for the allocations
// made before main or while a thread ends.
thread_local long heapOnThisThread = 0;
}  // namespace

AllocationCount allocations;

long AllocationCount::load() const { return heapOnThisThread + runtime::slab::allocations(); }

}  // namespace bench

void* operator new(std::size_t size) {
  ++bench::heapOnThisThread;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
