#pragma once
// What a path does at an end of its node list: finish (`STOP`), continue
// from the other end (`WRAP`) or turn round (`BOUNCE`). Scripts may store
// any integer; a code outside the three ends the path like `STOP`.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::path {

class FlxPathLoop : public runtime::Object {
  RUNTIME_OBJECT(FlxPathLoop)
 public:
  static constexpr int32_t STOP = 0x0000;
  static constexpr int32_t WRAP = 0x0010;
  static constexpr int32_t BOUNCE = 0x1000;
};

}  // namespace flixel::path
