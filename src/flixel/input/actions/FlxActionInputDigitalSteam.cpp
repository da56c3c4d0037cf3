/*
 * Sets up the on/off controller input and registers it with the runtime, logging a warning for
 * each one constructed while a log exists.
 */
#include "flixel/input/actions/FlxActionInputDigitalSteam.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionInputDigitalSteam::construct(int32_t actionHandle, int32_t trigger_, int32_t deviceHandle) {
  FlxActionInputDigital::construct(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger_, deviceHandle);
  // The log is tested because an input can be built while there is none; the warning is then
  // dropped and construction still completes.
  if (FlxG::log) FlxG::log->warn("steamwrap library not installed; steam inputs will be ignored.");
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalSteam>("flixel.input.actions.FlxActionInputDigitalSteam",
                                                    "flixel.input.actions.FlxActionInputDigital")
      .constructor<int32_t, int32_t, int32_t>({-2})
      .field("steamInput", &FlxActionInputDigitalSteam::steamInput);
}

}  // namespace flixel::input::actions
