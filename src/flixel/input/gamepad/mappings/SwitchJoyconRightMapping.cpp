/*
 * Translates between the right Joy-Con's raw button ids and the common FlxGamepadInputID values.
 * Each row of the table ties a common id to a raw id and a label, and getMappedInput reaches the
 * table through getRawID before it builds its enum value.
 */
#include "flixel/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/SwitchJoyconRightID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::SwitchJoyconRightID;

}  // namespace

// A and Y keep their names, but raw X stands as ID::B and raw B as ID::X. Labels follow the raw
// button, so ID::B is labelled "x".
const FlxTypedGamepadMapping::Row SwitchJoyconRightMapping::kRows[] = {
    {ID::A, Raw::A, "a"},
    {ID::B, Raw::X, "x"},
    {ID::X, Raw::B, "b"},
    {ID::Y, Raw::Y, "y"},
    {ID::LEFT_SHOULDER, Raw::SL, "sl"},
    {ID::RIGHT_SHOULDER, Raw::SR, "sr"},
    {ID::START, Raw::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::RIGHT_TRIGGER, Raw::ZR, "zr"},
    {ID::EXTRA_0, Raw::R, "r"},
};

void SwitchJoyconRightMapping::initValues() {
  // This controller's one stick counts as the left stick, although it is the right Joy-Con;
  // getRawID must name the same stick.
  leftStick = Raw::LEFT_ANALOG_STICK;
  supportsMotion = true;
  bottomIsAccept = false;
}

int32_t SwitchJoyconRightMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t SwitchJoyconRightMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), nullptr);
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> SwitchJoyconRightMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::SWITCH_JOYCON_RIGHT, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SwitchJoyconRightMapping>("flixel.input.gamepad.mappings.SwitchJoyconRightMapping",
                                                  "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
