/*
 * Registers the pad models with the runtime; the names must follow the order of the enumerators in
 * the header.
 */
#include "flixel/input/gamepad/FlxGamepadModel.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxGamepadModel>(
      "flixel.input.gamepad.FlxGamepadModel",
      {"LOGITECH", "OUYA", "PS4", "PS5", "PSVITA", "XINPUT", "MAYFLASH_WII_REMOTE", "WII_REMOTE", "MFI",
       "SWITCH_PRO", "SWITCH_JOYCON_LEFT", "SWITCH_JOYCON_RIGHT", "UNKNOWN"});
}

}  // namespace flixel::input::gamepad
