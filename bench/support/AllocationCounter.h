#pragma once
// Every benchmark program counts heap allocations through one replaced
// global operator new, together with the blocks engine objects take from
// their slabs; a benchmark reads the count around the code it measures.

#include <atomic>

namespace bench {

struct AllocationCount {
  std::atomic<long> heap{0};
  long load() const;
  operator long() const { return load(); }
};

extern AllocationCount allocations;

}  // namespace bench
