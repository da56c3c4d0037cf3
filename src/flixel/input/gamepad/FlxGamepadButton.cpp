/*
 * Exposes the button to scripts as a subclass of FlxInput, built from one id, with its value.
 */
#include "flixel/input/gamepad/FlxGamepadButton.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadButton>("flixel.input.gamepad.FlxGamepadButton", "flixel.input.FlxInput")
      .constructor<int32_t>()
      .field("value", &FlxGamepadButton::value);
}

}  // namespace flixel::input::gamepad
