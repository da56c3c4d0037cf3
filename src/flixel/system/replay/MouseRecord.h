#pragma once
// The mouse in one recorded input frame: its position in the game area, the
// left button's input state and the wheel.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::system::replay {

class MouseRecord : public runtime::Object {
  RUNTIME_OBJECT(MouseRecord)
 public:
  void construct(int32_t x = 0, int32_t y = 0, int32_t button = 0, int32_t wheel = 0) {
    this->x = x;
    this->y = y;
    this->button = button;
    this->wheel = wheel;
  }

  int32_t x = 0;
  int32_t y = 0;
  int32_t button = 0;
  int32_t wheel = 0;
};

}  // namespace flixel::system::replay
