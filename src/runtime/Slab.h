#pragma once
// Heap blocks for the engine objects that one update of many objects walks
// in turn: a sprite, its points, its animation, their lists and signals; a
// note's vectors and the shader values its modchart sets.
// The C library's heap fills the gaps that earlier frees left, so the parts
// of one sprite, and sprites made one after another, end up scattered over
// the heap, and an update of many of them misses the cache on every part.
// Here blocks of one size come in order from slabs of their own, so objects
// made one after another lie side by side. A freed block goes on its size's
// list in the thread that frees it and is reused first. Slabs are kept for
// the life of the program.
//
// Under the address sanitizer every block comes from the heap instead, so a
// use after free stays visible.

#include <cstddef>
#include <new>

namespace runtime::slab {

// A block of at least `size` bytes aligned to `align`, and its return; both
// take the size and alignment of the object, which pick its slab.
void* allocate(std::size_t size, std::size_t align);
void release(void* p, std::size_t size, std::size_t align) noexcept;
// Blocks taken from slabs by every thread so far, counted with the heap's
// allocations by the benchmarks that check a frame allocates nothing.
long allocations() noexcept;
// False where every block comes from the heap (under the address sanitizer).
bool enabled() noexcept;

}  // namespace runtime::slab

// A class's own `operator new` and `operator delete`, inherited by every
// subclass; the sized forms, so that a block goes back to the list of the
// size it was taken from.
#define RUNTIME_SLAB_ALLOCATION                                                                     \
  static void* operator new(std::size_t size) {                                                     \
    return ::runtime::slab::allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);                       \
  }                                                                                                 \
  static void* operator new(std::size_t size, std::align_val_t align) {                             \
    return ::runtime::slab::allocate(size, static_cast<std::size_t>(align));                        \
  }                                                                                                 \
  static void operator delete(void* p, std::size_t size) noexcept {                                 \
    ::runtime::slab::release(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);                            \
  }                                                                                                 \
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {         \
    ::runtime::slab::release(p, size, static_cast<std::size_t>(align));                             \
  }
