#pragma once
// Every benchmark program counts heap allocations through one replaced
// global operator new, together with the blocks engine objects take from
// their slabs; a benchmark reads the count around the code it measures.
// The heap count is the reading thread's own: the audio device's feeder and
// other threads of the engine allocate while a frame runs, and their blocks
// are not the frame's.

namespace bench {

struct AllocationCount {
  long load() const;
  operator long() const { return load(); }
};

extern AllocationCount allocations;

}  // namespace bench
