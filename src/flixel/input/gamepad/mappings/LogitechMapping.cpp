/*
 * Maps a Logitech pad with numbered buttons through one row table. The id, raw id and label
 * lookups all pass that table to the base helpers, and getMappedInput builds on getRawID.
 * initValues puts the shared stick descriptors in place, which getID needs for stick directions.
 */
#include "flixel/input/gamepad/mappings/LogitechMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/LogitechID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::LogitechID;

}  // namespace

// LEFT_TRIGGER gives Raw::SEVEN and the label "7", and as the trigger rows map back, the raw id
// leads to LEFT_TRIGGER again. The null labels take the base name, such as "ls-click".
const FlxTypedGamepadMapping::Row LogitechMapping::kRows[] = {
    {ID::A, Raw::TWO, "2"},
    {ID::B, Raw::THREE, "3"},
    {ID::X, Raw::ONE, "1"},
    {ID::Y, Raw::FOUR, "4"},
    {ID::LEFT_SHOULDER, Raw::FIVE, "5"},
    {ID::RIGHT_SHOULDER, Raw::SIX, "6"},
    {ID::BACK, Raw::NINE, "9"},
    {ID::START, Raw::TEN, "10"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::LOGITECH, "logitech"},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, Raw::EIGHT, "8"},
};

void LogitechMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
}

int32_t LogitechMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

// Names the descriptors directly, so the result does not depend on the stick fields.
int32_t LogitechMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> LogitechMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

// Carries the pad's raw id, not the input id; an input without one is passed on as -1.
runtime::Ref<runtime::EnumValue> LogitechMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::LOGITECH, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LogitechMapping>("flixel.input.gamepad.mappings.LogitechMapping",
                                         "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
