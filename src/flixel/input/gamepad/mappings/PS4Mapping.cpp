/*
 * Maps a PS4 pad through one row table that serves the id, raw id and label lookups by way of the
 * base helpers. initValues sets the shared sticks and marks the model as supporting motion and
 * pointer input. getMappedInput tags the raw id as a PS4 input.
 */
#include "flixel/input/gamepad/mappings/PS4Mapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/PS4ID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::PS4ID;

}  // namespace

// Input names are not the pad's own: Raw::X sits under ID::A, while ID::X is Raw::SQUARE. The L2
// and R2 rows are one way: LEFT_TRIGGER gives Raw::L2 and the label "l2", but getID passes over
// the row when looking up Raw::L2.
const FlxTypedGamepadMapping::Row PS4Mapping::kRows[] = {
    {ID::A, Raw::X, "x"},
    {ID::B, Raw::CIRCLE, "circle"},
    {ID::X, Raw::SQUARE, "square"},
    {ID::Y, Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, Raw::L1, "l1"},
    {ID::RIGHT_SHOULDER, Raw::R1, "r1"},
    {ID::BACK, Raw::SHARE, "share"},
    {ID::START, Raw::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::PS, "ps"},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::L2, "l2", false},
    {ID::RIGHT_TRIGGER, Raw::R2, "r2", false},
};

void PS4Mapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
  supportsMotion = true;
  supportsPointer = true;
}

int32_t PS4Mapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t PS4Mapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> PS4Mapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

// An input without a row or stick direction, such as an extra button, is wrapped with raw id -1.
runtime::Ref<runtime::EnumValue> PS4Mapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::PS4, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PS4Mapping>("flixel.input.gamepad.mappings.PS4Mapping",
                                    "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
