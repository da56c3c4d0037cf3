#pragma once
// Every benchmark program counts heap allocations through one replaced
// global operator new; a benchmark reads the count around the code it
// measures.

#include <atomic>

namespace bench {

extern std::atomic<long> allocations;

}  // namespace bench
