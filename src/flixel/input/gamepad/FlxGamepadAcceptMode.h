#pragma once
// Which face button the logical ACCEPT and CANCEL stand for: the bottom one, the right one, or the mapping's
// own choice.

namespace flixel::input::gamepad {

enum class FlxGamepadAcceptMode { BOTTOM, RIGHT, USE_MAPPING };

}  // namespace flixel::input::gamepad
