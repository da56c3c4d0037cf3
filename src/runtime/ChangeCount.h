#pragma once
// A count, kept per thread, of changes to the containers scripts write:
// every array, and the maps and fields that ask for it. A reader that noted
// the count knows that none of them changed on its thread while the count
// reads the same, so a value worked out from them may be kept that long.
// Such a value is kept and read on the thread it was worked out on: scripts
// and the game's state run on the main thread, which is where its readers
// are; other threads' arrays neither count there nor cost a shared counter.

#include <cstdint>
#include <utility>

namespace runtime::changes {

inline thread_local uint64_t count = 0;

inline uint64_t now() noexcept { return count; }
inline void note() noexcept { ++count; }

// A field that readers keep what they found in, put to another value and
// counted as a change.
template <class T>
const T& put(T& field, T value) {
  field = std::move(value);
  note();
  return field;
}

}  // namespace runtime::changes
