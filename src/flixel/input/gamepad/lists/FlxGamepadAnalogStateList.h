#pragma once
// Whether a gamepad's stick axes just left the dead zone (status 2,
// `justMoved`) or just came back into it (status -1, `justReleased`): the
// buttons of axis raw ids are pressed while the axis is beyond the dead zone.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogStateList : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadAnalogStateList)
 public:
  void construct(int32_t status, FlxGamepad* gamepad);

  bool checkRaw(int32_t rawID, int32_t state) const;
  bool checkX(int32_t stickID) const;
  bool checkY(int32_t stickID) const;
  // One axis has the status while the other has it too or rests released.
  bool checkXY(int32_t stickID) const;

  bool get_LEFT_STICK() const;
  bool get_RIGHT_STICK() const;
  bool get_LEFT_STICK_X() const;
  bool get_LEFT_STICK_Y() const;
  bool get_RIGHT_STICK_X() const;
  bool get_RIGHT_STICK_Y() const;
  FlxGamepad* get_gamepad() const;

  runtime::WeakRef<FlxGamepad> gamepad;
  int32_t status = 0;
};

}  // namespace flixel::input::gamepad::lists
