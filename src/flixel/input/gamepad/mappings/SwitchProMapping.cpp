/*
 * Translates between the Switch Pro controller's raw ids and the common FlxGamepadInputID values.
 * Buttons and their labels come from one table, while the two sticks are given both as fields in
 * initValues and as arguments in getRawID, so a change to a stick has to be made in both places.
 */
#include "flixel/input/gamepad/mappings/SwitchProMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/SwitchProID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::SwitchProID;

}  // namespace

// A/B and X/Y are crossed: ID::A is raw B with the label "b", and ID::X is raw Y with the label
// "y". Rows with nullptr, such as the stick clicks and the DPAD, carry no label of their own.
const FlxTypedGamepadMapping::Row SwitchProMapping::kRows[] = {
    {ID::A, Raw::B, "b"},
    {ID::B, Raw::A, "a"},
    {ID::X, Raw::Y, "y"},
    {ID::Y, Raw::X, "x"},
    {ID::LEFT_SHOULDER, Raw::L, "l"},
    {ID::RIGHT_SHOULDER, Raw::R, "r"},
    {ID::BACK, Raw::MINUS, "minus"},
    {ID::START, Raw::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::ZL, "zl"},
    {ID::RIGHT_TRIGGER, Raw::ZR, "zr"},
    {ID::EXTRA_0, Raw::CAPTURE, "capture"},
};

void SwitchProMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
  supportsMotion = true;
  // Goes with the crossed rows above: ID::A is the bottom button here, and it is not the accept
  // button.
  bottomIsAccept = false;
}

int32_t SwitchProMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t SwitchProMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> SwitchProMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> SwitchProMapping::getMappedInput(int32_t inputID) const {
  // The enum value carries the raw id, not inputID.
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::SWITCH_PRO, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SwitchProMapping>("flixel.input.gamepad.mappings.SwitchProMapping",
                                          "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
