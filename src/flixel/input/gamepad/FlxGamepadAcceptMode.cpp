/*
 * Registers the three accept modes with the runtime, their names in the same order as the
 * enumerators.
 */
#include "flixel/input/gamepad/FlxGamepadAcceptMode.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxGamepadAcceptMode>("flixel.input.gamepad.FlxGamepadAcceptMode",
                                            {"BOTTOM", "RIGHT", "USE_MAPPING"});
}

}  // namespace flixel::input::gamepad
