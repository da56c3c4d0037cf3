/*
 * Registers the on/off input base with the runtime as a child of FlxActionInput, with -2 for an
 * omitted device id.
 */
#include "flixel/input/actions/FlxActionInputDigital.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigital>("flixel.input.actions.FlxActionInputDigital",
                                               "flixel.input.actions.FlxActionInput")
      .constructor<FlxInputDevice, int32_t, int32_t, int32_t>({-2});
}

}  // namespace flixel::input::actions
