/*
 * Exposes the stick to scripts, which build it from two axis ids and can read or write both
 * afterwards.
 */
#include "flixel/input/gamepad/FlxGamepadAnalogStick.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadAnalogStick>("flixel.input.gamepad.FlxGamepadAnalogStick")
      .constructor<int32_t, int32_t>()
      .field("x", &FlxGamepadAnalogStick::x)
      .field("y", &FlxGamepadAnalogStick::y);
}

}  // namespace flixel::input::gamepad
