/*
 * Registers the analog controller input with the runtime, where an omitted axis becomes 3 and an
 * omitted device handle -1.
 */
#include "flixel/input/actions/FlxActionInputAnalogSteam.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputAnalogSteam>("flixel.input.actions.FlxActionInputAnalogSteam",
                                                   "flixel.input.actions.FlxActionInputAnalog")
      .constructor<int32_t, int32_t, int32_t, int32_t>({3, -1});
}

}  // namespace flixel::input::actions
