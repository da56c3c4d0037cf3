#pragma once
// Which kind of device an action input comes from.

namespace flixel::input::actions {

enum class FlxInputDevice {
  UNKNOWN,
  MOUSE,
  MOUSE_WHEEL,
  KEYBOARD,
  GAMEPAD,
  STEAM_CONTROLLER,
  IFLXINPUT_OBJECT,
  OTHER,
  ANDROID,
  ALL,
  NONE,
};

}  // namespace flixel::input::actions
