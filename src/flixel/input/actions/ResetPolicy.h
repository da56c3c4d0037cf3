#pragma once
// What the action manager does with its action sets on a state switch.

namespace flixel::input::actions {

enum class ResetPolicy { NONE, ALL_SETS, DEFAULT_SET_ONLY };

}  // namespace flixel::input::actions
