#pragma once
// A gamepad's pointer values; all 0 on a model without pointer support.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadPointerValueList : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadPointerValueList)
 public:
  void construct(FlxGamepad* gamepad);

  bool get_isSupported() const;
  double getAxis(int32_t inputID) const;
  double get_X() const;
  double get_Y() const;
  FlxGamepad* get_gamepad() const;

  runtime::WeakRef<FlxGamepad> gamepad;
};

}  // namespace flixel::input::gamepad::lists
