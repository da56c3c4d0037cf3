/*
 * Defines the static state of the controller layer and registers its constants, callbacks and
 * functions by name. There is no instance to create: everything is reached through the class, and
 * `init` has to run before `controllers` holds an array.
 */
#include "flixel/input/actions/FlxSteamController.h"

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::input::actions {

runtime::Ref<runtime::Object> FlxSteamController::controllers;
runtime::Ref<runtime::Function> FlxSteamController::onControllerConnect;
runtime::Ref<runtime::Function> FlxSteamController::onOriginUpdate;

// Each call puts a new empty array in place, so a reference taken before it no longer shows the
// current one.
void FlxSteamController::init() { controllers = runtime::makeArray(); }

// Both flags are false whatever the arguments. The object is new on each call, so a caller may
// change it without affecting another.
runtime::Ref<DigitalActionData> FlxSteamController::getDigitalActionData(int32_t, int32_t) {
  return runtime::make<DigitalActionData>(false, false);
}

RUNTIME_REGISTER() {
  // The builder is given addresses, so the constants are copied into statics, which stay valid
  // after this function returns.
  static constexpr double connectPoll = FlxSteamController::CONTROLLER_CONNECT_POLL_TIME;
  static constexpr double originPoll = FlxSteamController::ORIGIN_DATA_POLL_TIME;
  // The two limits are registered both as properties and as plain getter methods, backed by the
  // same functions, so the two forms agree.
  runtime::StaticsBuilder("flixel.input.actions.FlxSteamController")
      .staticField("CONTROLLER_CONNECT_POLL_TIME", &connectPoll)
      .staticField("ORIGIN_DATA_POLL_TIME", &originPoll)
      .staticField("controllers", &FlxSteamController::controllers)
      .staticField("onControllerConnect", &FlxSteamController::onControllerConnect)
      .staticField("onOriginUpdate", &FlxSteamController::onOriginUpdate)
      .staticProperty("MAX_CONTROLLERS", &FlxSteamController::get_MAX_CONTROLLERS)
      .staticProperty("MAX_ORIGINS", &FlxSteamController::get_MAX_ORIGINS)
      .staticMethod("get_MAX_CONTROLLERS", &FlxSteamController::get_MAX_CONTROLLERS)
      .staticMethod("get_MAX_ORIGINS", &FlxSteamController::get_MAX_ORIGINS)
      .staticMethod("init", &FlxSteamController::init)
      .staticMethod("clear", &FlxSteamController::clear)
      .staticMethod("getActionSetHandle", &FlxSteamController::getActionSetHandle)
      .staticMethod("getCurrentActionSet", &FlxSteamController::getCurrentActionSet)
      .staticMethod("activateActionSet", &FlxSteamController::activateActionSet)
      .staticMethod("getFirstActiveHandle", &FlxSteamController::getFirstActiveHandle)
      .staticMethod("getConnectedControllers", &FlxSteamController::getConnectedControllers)
      .staticMethod("getAnalogActionData", &FlxSteamController::getAnalogActionData)
      .staticMethod("getDigitalActionData", &FlxSteamController::getDigitalActionData)
      .staticMethod("getAnalogActionHandle", &FlxSteamController::getAnalogActionHandle)
      .staticMethod("getDigitalActionHandle", &FlxSteamController::getDigitalActionHandle);
}

}  // namespace flixel::input::actions
