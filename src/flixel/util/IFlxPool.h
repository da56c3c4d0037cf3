#pragma once
// What every pool offers besides getting and putting objects.

#include <cstdint>
#include <vector>

#include "runtime/Object.h"

namespace flixel::util {

template <class T>
class IFlxPool {
 public:
  virtual ~IFlxPool() = default;
  virtual void preAllocate(int32_t numObjects) = 0;
  // Empties the pool and hands its whole storage to the caller.
  virtual std::vector<runtime::Ref<T>> clear() = 0;
};

}  // namespace flixel::util
