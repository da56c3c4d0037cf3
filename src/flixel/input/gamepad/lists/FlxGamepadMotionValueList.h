#pragma once
// A gamepad's motion values; all 0 on a model without motion support.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadMotionValueList : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadMotionValueList)
 public:
  void construct(FlxGamepad* gamepad);

  bool get_isSupported() const;
  double getAxis(int32_t inputID) const;
  double get_TILT_PITCH() const;
  double get_TILT_ROLL() const;
  FlxGamepad* get_gamepad() const;

  runtime::WeakRef<FlxGamepad> gamepad;
};

}  // namespace flixel::input::gamepad::lists
