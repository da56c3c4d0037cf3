/*
 * Registers the two type names, in the same order as the enumerators.
 */
#include "flixel/input/actions/FlxInputType.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() { runtime::defineEnum<FlxInputType>("flixel.input.actions.FlxInputType", {"DIGITAL", "ANALOG"}); }

}  // namespace flixel::input::actions
