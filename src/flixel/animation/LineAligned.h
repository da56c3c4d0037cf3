#pragma once
// Heap blocks for the cache-line aligned objects a sprite update walks (the
// sprite, its animation controller, its animations). The C library's
// aligned allocator leaves gaps around each block that later small blocks
// fill, so objects made one after another end up scattered and every
// update of many sprites misses the cache on each of them; a plain block
// one alignment larger, with the object at its first aligned address,
// keeps them in the order they were made.

#include <cstddef>
#include <cstdint>
#include <new>

namespace flixel::animation {

// The class's own `operator new` and `operator delete` for an aligned type:
// the pair that every subclass inherits.
inline void* lineAlignedNew(std::size_t size, std::align_val_t align) {
  const std::size_t a = static_cast<std::size_t>(align);
  // A plain block is aligned to 16, so the first aligned address past the
  // slot that keeps the block's start lies within `a` of it.
  static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 2 * sizeof(void*));
  char* block = static_cast<char*>(::operator new(size + a));
  const std::uintptr_t at =
      (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + a - 1) & ~std::uintptr_t(a - 1);
  reinterpret_cast<void**>(at)[-1] = block;
  return reinterpret_cast<void*>(at);
}

inline void lineAlignedDelete(void* p) noexcept {
  if (p) ::operator delete(static_cast<void**>(p)[-1]);
}

#define FLIXEL_LINE_ALIGNED_ALLOCATION                                  \
  static void* operator new(std::size_t size, std::align_val_t align) { \
    return ::flixel::animation::lineAlignedNew(size, align);            \
  }                                                                     \
  static void operator delete(void* p, std::align_val_t) noexcept {     \
    ::flixel::animation::lineAlignedDelete(p);                          \
  }

}  // namespace flixel::animation
