/*
 * Registers the device kinds under their names. The list carries no numbers, so it must keep the
 * order of the enumerators in the header.
 */
#include "flixel/input/actions/FlxInputDevice.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxInputDevice>("flixel.input.actions.FlxInputDevice",
                                      {"UNKNOWN", "MOUSE", "MOUSE_WHEEL", "KEYBOARD", "GAMEPAD", "STEAM_CONTROLLER",
                                       "IFLXINPUT_OBJECT", "OTHER", "ANDROID", "ALL", "NONE"});
}

}  // namespace flixel::input::actions
