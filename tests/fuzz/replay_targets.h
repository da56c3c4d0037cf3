#pragma once
// The fuzz targets one corpus replay program runs, by reader name; the build
// writes the table (tests/CMakeLists.txt), each target's entry compiled under
// a name of its own.
#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

struct ReplayTarget {
  const char* reader;
  int (*run)(const uint8_t* data, size_t size);
};

std::span<const ReplayTarget> replayTargets();

}  // namespace fuzz
