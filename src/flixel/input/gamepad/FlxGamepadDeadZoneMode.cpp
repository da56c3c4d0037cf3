/*
 * Registers both dead zone modes with the runtime, their names in the same order as the
 * enumerators.
 */
#include "flixel/input/gamepad/FlxGamepadDeadZoneMode.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxGamepadDeadZoneMode>("flixel.input.gamepad.FlxGamepadDeadZoneMode",
                                              {"INDEPENDENT_AXES", "CIRCULAR"});
}

}  // namespace flixel::input::gamepad
