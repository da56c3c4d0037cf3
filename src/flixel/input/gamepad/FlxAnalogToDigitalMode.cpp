/*
 * Registers the three stick modes with the runtime, so scripts can name them; names follow the
 * enumerators' declared order.
 */
#include "flixel/input/gamepad/FlxAnalogToDigitalMode.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxAnalogToDigitalMode>("flixel.input.gamepad.FlxAnalogToDigitalMode",
                                              {"BOTH", "ONLY_DIGITAL", "ONLY_ANALOG"});
}

}  // namespace flixel::input::gamepad
