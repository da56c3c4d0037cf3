/*
 * Translates between the left Joy-Con's raw button ids and the common FlxGamepadInputID values.
 * One table holds the id pairs and their labels, and the lookups in both directions and the label
 * query all read it, so a changed row shows in all three. The stick is passed to the raw lookup
 * separately.
 */
#include "flixel/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/SwitchJoyconLeftID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::SwitchJoyconLeftID;

}  // namespace

// The direction buttons take the face button places, DOWN as A and UP as Y, so there are no DPAD
// rows. SL and SR fill the shoulders, which leaves L to EXTRA_0.
const FlxTypedGamepadMapping::Row SwitchJoyconLeftMapping::kRows[] = {
    {ID::A, Raw::DOWN, "down"},         {ID::B, Raw::RIGHT, "right"},
    {ID::X, Raw::LEFT, "left"},         {ID::Y, Raw::UP, "up"},
    {ID::LEFT_SHOULDER, Raw::SL, "sl"}, {ID::RIGHT_SHOULDER, Raw::SR, "sr"},
    {ID::START, Raw::MINUS, "minus"},   {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK, nullptr},
    {ID::LEFT_TRIGGER, Raw::ZL, "zl"},  {ID::EXTRA_0, Raw::L, "l"},
};

void SwitchJoyconLeftMapping::initValues() {
  // Only a left stick is set, and getRawID passes nullptr for the right one to match.
  leftStick = Raw::LEFT_ANALOG_STICK;
  supportsMotion = true;
  bottomIsAccept = false;
}

int32_t SwitchJoyconLeftMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t SwitchJoyconLeftMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), nullptr);
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> SwitchJoyconLeftMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::SWITCH_JOYCON_LEFT, getRawID(inputID));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SwitchJoyconLeftMapping>("flixel.input.gamepad.mappings.SwitchJoyconLeftMapping",
                                                 "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
