#pragma once
// A gamepad's stick, trigger and pointer values with the dead zone applied.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogValueList : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadAnalogValueList)
 public:
  void construct(FlxGamepad* gamepad);

  double getAxis(int32_t inputID) const;
  double getXAxis(int32_t stickID) const;
  double getYAxis(int32_t stickID) const;

  double get_LEFT_STICK_X() const;
  double get_LEFT_STICK_Y() const;
  double get_RIGHT_STICK_X() const;
  double get_RIGHT_STICK_Y() const;
  double get_LEFT_TRIGGER() const;
  double get_RIGHT_TRIGGER() const;
  // Whether or not the model supports a pointer.
  double get_POINTER_X() const;
  double get_POINTER_Y() const;
  FlxGamepad* get_gamepad() const;

  runtime::WeakRef<FlxGamepad> gamepad;
};

}  // namespace flixel::input::gamepad::lists
