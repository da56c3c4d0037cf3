#pragma once
// How one pad model's raw button and axis ids relate to the gamepad input
// ids. The base knows no model: it has no raw ids and no sticks until a
// model's mapping fills them in.

#include <cstdint>
#include <optional>

#include "flixel/input/gamepad/FlxGamepadAnalogStick.h"
#include "runtime/Object.h"

namespace flixel::input::gamepad::mappings {

class FlxGamepadMapping : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadMapping)
 public:
  // The raw id of an input id; none when the model lacks the input.
  virtual std::optional<int32_t> getRawID(int32_t inputID) const;
  // The left stick for LEFT_ANALOG_STICK, the right one for
  // RIGHT_ANALOG_STICK, null for every other id.
  FlxGamepadAnalogStick* getAnalogStick(int32_t inputID) const;

  runtime::Ref<FlxGamepadAnalogStick> leftStick;
  runtime::Ref<FlxGamepadAnalogStick> rightStick;
};

}  // namespace flixel::input::gamepad::mappings
