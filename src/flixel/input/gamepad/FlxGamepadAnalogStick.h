#pragma once
// One analog stick of a gamepad: the raw ids of its two axes.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {

class FlxGamepadAnalogStick : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadAnalogStick)
 public:
  void construct(int32_t xAxis, int32_t yAxis) {
    x = xAxis;
    y = yAxis;
  }

  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace flixel::input::gamepad
