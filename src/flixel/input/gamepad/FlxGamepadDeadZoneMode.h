#pragma once
// How a pad's dead zone applies: to each axis on its own, or to the length of a stick's vector.

namespace flixel::input::gamepad {

enum class FlxGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

}  // namespace flixel::input::gamepad
