#pragma once
// One key of a recorded input frame: its code and its input state.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::system::replay {

class CodeValuePair : public runtime::Object {
  RUNTIME_OBJECT(CodeValuePair)
 public:
  void construct(int32_t code = 0, int32_t value = 0) {
    this->code = code;
    this->value = value;
  }

  int32_t code = 0;
  // 1 pressed or 2 just pressed: records hold only keys that are down.
  int32_t value = 0;
};

}  // namespace flixel::system::replay
