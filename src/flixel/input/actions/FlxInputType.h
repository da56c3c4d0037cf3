#pragma once
// Whether an action or an action input is on/off or carries x and y values.

namespace flixel::input::actions {

enum class FlxInputType { DIGITAL, ANALOG };

}  // namespace flixel::input::actions
