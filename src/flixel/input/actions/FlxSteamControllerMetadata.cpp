/*
 * Registers the controller record with a constructor that takes no arguments and its four fields,
 * so that it can be created and read by name.
 */
#include "flixel/input/actions/FlxSteamControllerMetadata.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSteamControllerMetadata>("flixel.input.actions.FlxSteamControllerMetadata")
      .constructor<>()
      .field("handle", &FlxSteamControllerMetadata::handle)
      .field("actionSet", &FlxSteamControllerMetadata::actionSet)
      .field("active", &FlxSteamControllerMetadata::active)
      .field("connected", &FlxSteamControllerMetadata::connected);
}

}  // namespace flixel::input::actions
