/*
 * Supplies the model-independent defaults of a mapping: no raw ids, and a stick lookup over two
 * references that derived mappings fill.
 */
#include "flixel/input/gamepad/mappings/FlxGamepadMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

std::optional<int32_t> FlxGamepadMapping::getRawID(int32_t) const { return std::nullopt; }

// The pointer is borrowed, as the mapping keeps the reference. It is null for the two stick ids as
// well while their reference is unset.
FlxGamepadAnalogStick* FlxGamepadMapping::getAnalogStick(int32_t inputID) const {
  if (inputID == FlxGamepadInputID::LEFT_ANALOG_STICK) return leftStick.get();
  if (inputID == FlxGamepadInputID::RIGHT_ANALOG_STICK) return rightStick.get();
  return nullptr;
}

// getRawID is virtual, so a call through the registered member pointer reaches a derived mapping's
// override.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadMapping>("flixel.input.gamepad.mappings.FlxGamepadMapping")
      .constructor<>()
      .field("leftStick", &FlxGamepadMapping::leftStick)
      .field("rightStick", &FlxGamepadMapping::rightStick)
      .method("getRawID", &FlxGamepadMapping::getRawID)
      .method("getAnalogStick", &FlxGamepadMapping::getAnalogStick);
}

}  // namespace flixel::input::gamepad::mappings
