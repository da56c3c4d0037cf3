/*
 * Maps an OUYA pad through one row table shared by the id, raw id and label lookups. The base
 * helpers do the searching and fall back on stick directions and base labels. getMappedInput wraps
 * whatever raw id getRawID finds.
 */
#include "flixel/input/gamepad/mappings/OUYAMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/OUYAID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::OUYAID;

}  // namespace

// Raw and input names differ: ID::A is Raw::O, labelled "o", while Raw::A belongs to ID::B. With
// accept mode BOTTOM, ACCEPT thus shows "o", and with RIGHT it shows "a". BACK and START have no
// row, so their raw id is -1 and they get no label.
const FlxTypedGamepadMapping::Row OUYAMapping::kRows[] = {
    {ID::A, Raw::O, "o"},
    {ID::B, Raw::A, "a"},
    {ID::X, Raw::U, "u"},
    {ID::Y, Raw::Y, "y"},
    {ID::LEFT_SHOULDER, Raw::LB, nullptr},
    {ID::RIGHT_SHOULDER, Raw::RB, nullptr},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER, nullptr},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER, nullptr},
};

void OUYAMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
}

// Stick directions are matched against the fields, so initValues must have run.
int32_t OUYAMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t OUYAMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> OUYAMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> OUYAMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::OUYA, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<OUYAMapping>("flixel.input.gamepad.mappings.OUYAMapping",
                                     "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
