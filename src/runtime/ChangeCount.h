#pragma once
// A count, kept per thread, of changes to the containers scripts write:
// every array, and the maps and fields that ask for it. A reader that noted
// the count knows that none of them changed on its thread while the count
// reads the same, so a value worked out from them may be kept that long.

#include <cstdint>

namespace runtime::changes {

inline thread_local uint64_t count = 0;

inline uint64_t now() noexcept { return count; }
inline void note() noexcept { ++count; }

}  // namespace runtime::changes
