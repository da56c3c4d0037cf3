#include "runtime/Slab.h"

#include <atomic>
#include <cstdint>

namespace runtime::slab {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define RUNTIME_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNTIME_SLABS 0
#endif
#endif
#ifndef RUNTIME_SLABS
#define RUNTIME_SLABS 1
#endif

constexpr std::size_t kSmallGrain = 16;
constexpr std::size_t kSmallLargest = 1024;
constexpr std::size_t kLineGrain = 64;
constexpr std::size_t kLineLargest = 4096;
constexpr std::size_t kSlabBytes = 64 * 1024;
// At least this many blocks to a slab, for the largest sizes.
constexpr std::size_t kFewestBlocks = 16;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free;
  char* next;
  char* end;
};

// Zero-initialised, so reaching it needs no guard.
struct Heap {
  SizeClass small[kSmallLargest / kSmallGrain + 1];
  SizeClass line[kLineLargest / kLineGrain + 1];
};

thread_local Heap heap;
std::atomic<long> taken{0};

// The class of a block and the size its blocks have, null for one the heap
// serves: empty, aligned beyond a cache line, or too large to share a slab.
SizeClass* classOf(std::size_t size, std::size_t align, std::size_t& block) {
  if (!RUNTIME_SLABS || size == 0) return nullptr;
  if (align <= kSmallGrain && size <= kSmallLargest) {
    const std::size_t index = (size + kSmallGrain - 1) / kSmallGrain;
    block = index * kSmallGrain;
    return &heap.small[index];
  }
  if (align <= kLineGrain && size <= kLineLargest) {
    const std::size_t index = (size + kLineGrain - 1) / kLineGrain;
    block = index * kLineGrain;
    return &heap.line[index];
  }
  return nullptr;
}

// A new slab for the class; its first block is the one asked for.
void* refill(SizeClass& c, std::size_t block) {
  const std::size_t bytes = block * kFewestBlocks > kSlabBytes ? block * kFewestBlocks : kSlabBytes;
  char* slab = static_cast<char*>(::operator new(bytes, std::align_val_t(kLineGrain)));
  c.next = slab + block;
  c.end = slab + bytes - bytes % block;
  return slab;
}

}  // namespace

bool enabled() noexcept { return RUNTIME_SLABS; }

void* allocate(std::size_t size, std::size_t align) {
  std::size_t block = 0;
  SizeClass* c = classOf(size, align, block);
  if (!c) {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(size, std::align_val_t(align));
    return ::operator new(size);
  }
  taken.fetch_add(1, std::memory_order_relaxed);
  if (FreeBlock* f = c->free) {
    c->free = f->next;
    return f;
  }
  if (c->next != c->end) {
    void* p = c->next;
    c->next += block;
    return p;
  }
  return refill(*c, block);
}

void release(void* p, std::size_t size, std::size_t align) noexcept {
  if (!p) return;
  std::size_t block = 0;
  SizeClass* c = classOf(size, align, block);
  if (!c) {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator delete(p, std::align_val_t(align));
    return ::operator delete(p);
  }
  auto* f = static_cast<FreeBlock*>(p);
  f->next = c->free;
  c->free = f;
}

long allocations() noexcept { return taken.load(std::memory_order_relaxed); }

}  // namespace runtime::slab
