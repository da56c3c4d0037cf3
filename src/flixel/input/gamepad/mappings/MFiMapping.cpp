/*
 * Maps an MFi pad through one row table that the base helpers search for ids, raw ids and labels.
 * The rows carry no labels of their own, so the names come from the base rule. Stick directions
 * are found through the descriptors set in initValues, or named directly in getRawID.
 */
#include "flixel/input/gamepad/mappings/MFiMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/MFiID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::MFiID;

}  // namespace

// The trigger rows work one way: LEFT_TRIGGER gives Raw::LEFT_TRIGGER, but getID skips the row,
// tries the stick directions and otherwise returns NONE. The trigger is still labelled "lt" as
// long as its raw id is not -1.
const FlxTypedGamepadMapping::Row MFiMapping::kRows[] = {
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
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER, nullptr, false},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER, nullptr, false},
};

void MFiMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
}

int32_t MFiMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

// ACCEPT and CANCEL have no rows; they fall through to the base rule, which calls back here with A
// or B.
int32_t MFiMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> MFiMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> MFiMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::MFI, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<MFiMapping>("flixel.input.gamepad.mappings.MFiMapping",
                                    "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
