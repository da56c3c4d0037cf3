/*
 * Maps a PS Vita through one row table searched by the base helpers, with the sticks set in
 * initValues. Besides the usual lookups it reports which raw axes are flipped.
 */
#include "flixel/input/gamepad/mappings/PSVitaMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/PSVitaID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::PSVitaID;

}  // namespace

// The triggers have a label but no raw id. labelFromTable returns "l2" before any raw id check,
// while getRawID gives -1. They must not map back, or getID(-1) would return LEFT_TRIGGER. GUIDE
// and the stick clicks have no row, so they get neither raw id nor label.
const FlxTypedGamepadMapping::Row PSVitaMapping::kRows[] = {
    {ID::A, Raw::X, "x"},
    {ID::B, Raw::CIRCLE, "circle"},
    {ID::X, Raw::SQUARE, "square"},
    {ID::Y, Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, Raw::L, "l1"},
    {ID::RIGHT_SHOULDER, Raw::R, "r1"},
    {ID::BACK, Raw::SELECT, "select"},
    {ID::START, Raw::START, nullptr},
    {ID::DPAD_UP, Raw::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, -1, "l2", false},
    {ID::RIGHT_TRIGGER, -1, "r2", false},
};

void PSVitaMapping::initValues() {
  leftStick = Raw::LEFT_ANALOG_STICK;
  rightStick = Raw::RIGHT_ANALOG_STICK;
}

int32_t PSVitaMapping::getID(int32_t rawID) const { return idFromTable(kRows, rawID); }

int32_t PSVitaMapping::getRawID(int32_t inputID) const {
  return rawFromTable(kRows, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> PSVitaMapping::getInputLabel(int32_t inputID) const {
  return labelFromTable(kRows, inputID);
}

runtime::Ref<runtime::EnumValue> PSVitaMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::PS_VITA, getRawID(inputID));
}

// Expects a raw axis id, not an input id, and compares it with the shared descriptors, so it does
// not depend on initValues.
bool PSVitaMapping::isAxisFlipped(int32_t rawAxisID) const {
  return rawAxisID == Raw::LEFT_ANALOG_STICK->y || rawAxisID == Raw::RIGHT_ANALOG_STICK->y;
}

// isAxisFlipped needs no entry here, since the base class registers it as a virtual method.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<PSVitaMapping>("flixel.input.gamepad.mappings.PSVitaMapping",
                                       "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()});
}

}  // namespace flixel::input::gamepad::mappings
