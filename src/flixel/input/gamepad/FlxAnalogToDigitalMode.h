#pragma once
// Whether a stick also presses its four direction buttons (BOTH, ONLY_DIGITAL) or gives analog values alone.

namespace flixel::input::gamepad {

enum class FlxAnalogToDigitalMode { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

}  // namespace flixel::input::gamepad
