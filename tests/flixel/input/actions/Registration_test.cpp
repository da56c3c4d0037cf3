/*
 * Looks up the action and gamepad classes in the runtime registry by full dotted name and fails
 * for each name that finds nothing. It includes none of their headers and registers nothing
 * itself, so it relies on the classes having been registered elsewhere in the program.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"

namespace {

// Scripts create and query these classes by their dotted names.
TEST(ActionRegistration, EveryClassIsReachableByName) {
  // The names are plain strings, so the compiler cannot notice a renamed class or one left out of
  // the registry. A class added for scripts is only covered once its name is listed here.
  const char* names[] = {
      "flixel.input.actions.FlxAction",
      "flixel.input.actions.FlxActionDigital",
      "flixel.input.actions.FlxActionAnalog",
      "flixel.input.actions.FlxActionInput",
      "flixel.input.actions.FlxActionInputDigital",
      "flixel.input.actions.FlxActionInputDigitalKeyboard",
      "flixel.input.actions.FlxActionInputDigitalMouse",
      "flixel.input.actions.FlxActionInputDigitalMouseWheel",
      "flixel.input.actions.FlxActionInputDigitalGamepad",
      "flixel.input.actions.FlxActionInputDigitalIFlxInput",
      "flixel.input.actions.FlxActionInputDigitalSteam",
      "flixel.input.actions.FlxActionInputAnalog",
      "flixel.input.actions.FlxActionInputAnalogMouseMotion",
      "flixel.input.actions.FlxActionInputAnalogClickAndDragMouseMotion",
      "flixel.input.actions.FlxActionInputAnalogMousePosition",
      "flixel.input.actions.FlxActionInputAnalogGamepad",
      "flixel.input.actions.FlxActionInputAnalogSteam",
      "flixel.input.actions.FlxAnalogState",
      "flixel.input.actions.FlxAnalogAxisMode",
      "flixel.input.actions.FlxActionSet",
      "flixel.input.actions.FlxActionManager",
      "flixel.input.actions.FlxSteamController",
      "flixel.input.actions.FlxSteamControllerMetadata",
      "flixel.input.actions.DigitalActionData",
      "flixel.input.actions.FlxSteamUpdater",
      "flixel.input.gamepad.FlxGamepadManager",
      "flixel.input.gamepad.FlxGamepad",
      "flixel.input.gamepad.FlxGamepadInputID",
  };
  // EXPECT does not stop at the first failure, so one run reports all missing classes, and the
  // name is printed because the comparison itself would only show a null pointer.
  for (const char* name : names) EXPECT_NE(runtime::Registry::findClass(name), nullptr) << name;
}

}  // namespace
