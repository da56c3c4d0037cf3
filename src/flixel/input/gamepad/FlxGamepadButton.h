#pragma once
// One control of a gamepad as an input state machine, with the control's
// value at the last update (an axis position, or 0 / 1 for a button).

#include "flixel/input/FlxInput.h"

namespace flixel::input::gamepad {

class FlxGamepadButton : public FlxInput {
  RUNTIME_OBJECT(FlxGamepadButton)
 public:
  double value = 0;
};

}  // namespace flixel::input::gamepad
