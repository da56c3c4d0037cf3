#pragma once
// The pad models that have a mapping of their own, and UNKNOWN.

namespace flixel::input::gamepad {

enum class FlxGamepadModel {
  LOGITECH,
  OUYA,
  PS4,
  PS5,
  PSVITA,
  XINPUT,
  MAYFLASH_WII_REMOTE,
  WII_REMOTE,
  MFI,
  SWITCH_PRO,
  SWITCH_JOYCON_LEFT,
  SWITCH_JOYCON_RIGHT,
  UNKNOWN
};

}  // namespace flixel::input::gamepad
