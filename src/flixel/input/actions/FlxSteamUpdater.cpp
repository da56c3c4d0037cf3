/*
 * Registers the updater with a constructor that takes no arguments, its two time fields and its
 * update, reset, focus and destroy methods, so that all of them can be reached by name.
 */
#include "flixel/input/actions/FlxSteamUpdater.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSteamUpdater>("flixel.input.actions.FlxSteamUpdater")
      .constructor<>()
      .field("controllerTime", &FlxSteamUpdater::controllerTime)
      .field("originTime", &FlxSteamUpdater::originTime)
      .method("destroy", &FlxSteamUpdater::destroy)
      .method("reset", &FlxSteamUpdater::reset)
      .method("update", &FlxSteamUpdater::update)
      .method("onFocus", &FlxSteamUpdater::onFocus)
      .method("onFocusLost", &FlxSteamUpdater::onFocusLost);
}

}  // namespace flixel::input::actions
