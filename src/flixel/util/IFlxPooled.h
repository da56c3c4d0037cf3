#pragma once
// An object that knows its pool and can hand itself back to it.

#include "flixel/util/IFlxDestroyable.h"

namespace flixel::util {

class IFlxPooled : public IFlxDestroyable {
 public:
  virtual void put() = 0;
};

}  // namespace flixel::util
