/*
 * Translates between XInput raw ids and the common FlxGamepadInputID values. Apart from the
 * shoulders, each button has the same name on both sides, so the table carries no labels. The
 * sticks stay out of the table and are passed to the raw lookup beside it.
 */
#include "flixel/input/gamepad/mappings/XInputMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/XInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::XInputID;

}  // namespace

// Without labels in the rows, getInputLabel has only what labelFromTable returns for a nullptr
// label.
const FlxTypedGamepadMapping::Row XInputMapping::kRows[] = {
    {ID::A, Raw::A, nullptr},
    {ID::B, Raw::B, nullptr},
    {ID::X, Raw::X, nullptr},
    {ID::Y, Raw::Y, nullptr},
    {ID::LEFT_SHOULDER, Raw::LB, nullptr},
    {ID::RIGHT_SHOULDER, Raw::RB, nullptr},
    {ID::BACK, Raw::BACK, nullptr},
    {ID::START, Raw::START, nullptr},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::GUIDE, nullptr},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER, nullptr},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER, nullptr},
};

// Sets the sticks and nothing else, so supportsMotion and bottomIsAccept keep the values they had
// before this call.
void XInputMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
}

int32_t XInputMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t XInputMapping::getRawID(int32_t inputID) const {
  // Names the same two sticks as initValues; keep the pairs equal.
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> XInputMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> XInputMapping::getMappedInput(int32_t inputID) const {
  // Looks up the raw id first, so the enum value is built from the pad's own id.
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::X_INPUT, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<XInputMapping>("flixel.input.gamepad.mappings.XInputMapping",
                                       "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
