/*
 * Maps a Wii remote on a Mayflash adapter, with one row table each for the bare remote, the
 * nunchuk and the classic controller. The stored attachment picks the table on every id and raw id
 * lookup, and set_attachment changes the sticks along with it. Labels come from WiiRemoteMapping,
 * which is given the same attachment, so the rows hold none.
 */
#include "flixel/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/MayflashWiiRemoteID.h"
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::MayflashWiiRemoteID;

}  // namespace

// The bare remote has no shoulder, trigger or stick-click rows, so getRawID gives -1 for those
// inputs.
const FlxTypedGamepadMapping::Row MayflashWiiRemoteMapping::kDefault[] = {
    {ID::A, Raw::REMOTE_A, nullptr},
    {ID::B, Raw::REMOTE_B, nullptr},
    {ID::X, Raw::REMOTE_ONE, nullptr},
    {ID::Y, Raw::REMOTE_TWO, nullptr},
    {ID::BACK, Raw::REMOTE_MINUS, nullptr},
    {ID::START, Raw::REMOTE_PLUS, nullptr},
    {ID::GUIDE, Raw::REMOTE_HOME, nullptr},
    {ID::DPAD_UP, Raw::REMOTE_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::REMOTE_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::REMOTE_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::REMOTE_DPAD_RIGHT, nullptr},
};

// The nunchuk's C and Z serve as left shoulder and left trigger; the right-hand counterparts have
// no row. The pointer rows are one way, so getID does not report a pointer axis as an input.
const FlxTypedGamepadMapping::Row MayflashWiiRemoteMapping::kNunchuk[] = {
    {ID::A, Raw::NUNCHUK_A, nullptr},
    {ID::B, Raw::NUNCHUK_B, nullptr},
    {ID::X, Raw::NUNCHUK_ONE, nullptr},
    {ID::Y, Raw::NUNCHUK_TWO, nullptr},
    {ID::LEFT_SHOULDER, Raw::NUNCHUK_C, nullptr},
    {ID::BACK, Raw::NUNCHUK_MINUS, nullptr},
    {ID::START, Raw::NUNCHUK_PLUS, nullptr},
    {ID::GUIDE, Raw::NUNCHUK_HOME, nullptr},
    {ID::DPAD_UP, Raw::NUNCHUK_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::NUNCHUK_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::NUNCHUK_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::NUNCHUK_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::NUNCHUK_Z, nullptr},
    {ID::POINTER_X, Raw::NUNCHUK_POINTER_X, nullptr, false},
    {ID::POINTER_Y, Raw::NUNCHUK_POINTER_Y, nullptr, false},
};

// The face buttons cross over by name: A is CLASSIC_B, B is CLASSIC_A, X is CLASSIC_Y and Y is
// CLASSIC_X. With accept mode BOTTOM, ACCEPT therefore resolves to A and then to CLASSIC_B. ZL and
// ZR fill the shoulders, L and R the triggers.
const FlxTypedGamepadMapping::Row MayflashWiiRemoteMapping::kClassic[] = {
    {ID::A, Raw::CLASSIC_B, nullptr},
    {ID::B, Raw::CLASSIC_A, nullptr},
    {ID::X, Raw::CLASSIC_Y, nullptr},
    {ID::Y, Raw::CLASSIC_X, nullptr},
    {ID::LEFT_SHOULDER, Raw::CLASSIC_ZL, nullptr},
    {ID::RIGHT_SHOULDER, Raw::CLASSIC_ZR, nullptr},
    {ID::BACK, Raw::CLASSIC_SELECT, nullptr},
    {ID::START, Raw::CLASSIC_START, nullptr},
    {ID::GUIDE, Raw::CLASSIC_HOME, nullptr},
    {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, Raw::CLASSIC_L, nullptr},
    {ID::RIGHT_TRIGGER, Raw::CLASSIC_R, nullptr},
    {ID::EXTRA_0, Raw::CLASSIC_ONE, nullptr, false},
    {ID::EXTRA_1, Raw::CLASSIC_TWO, nullptr, false},
};

// Leaves the sticks alone: construct runs this after set_attachment, which has already chosen
// them.
void MayflashWiiRemoteMapping::initValues() {
  supportsPointer = true;
  bottomIsAccept = true;
}

FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
  const bool attached = value != FlxGamepadAttachment::NONE;
  // Without an attachment the remote's own d-pad stands in as the left stick. Only the classic
  // controller has a right stick, so with a nunchuk getAnalogStick returns null for
  // RIGHT_ANALOG_STICK.
  leftStick = attached ? Raw::LEFT_ANALOG_STICK : Raw::REMOTE_DPAD;
  rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? Raw::RIGHT_ANALOG_STICK : nullptr;
  // The base call stores the value that getID, getRawID and getInputLabel read; without it they
  // would stay on the previous configuration.
  return FlxTypedGamepadMapping::set_attachment(value);
}

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return getIDNunchuk(rawID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
      return getIDClassicController(rawID);
    default:
      return getIDDefault(rawID);
  }
}

int32_t MayflashWiiRemoteMapping::getRawID(int32_t inputID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return getRawNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
      return getRawClassicController(inputID);
    default:
      return getRawDefault(inputID);
  }
}

// Takes the sticks from the fields, so right-stick directions resolve only while set_attachment
// has put the classic controller's right stick in place.
int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const {
  return idFromTable(kClassic, rawID);
}

int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const {
  int32_t id = tableID(kNunchuk, rawID);
  // Names the left stick directly, so the result does not depend on the current attachment.
  return id != ID::NONE ? id : stickDirectionID(Raw::LEFT_ANALOG_STICK.get(), nullptr, rawID);
}

// Searches the table alone. The d-pad also acts as the left stick here, and its raw ids are to be
// reported as DPAD inputs, not as stick directions.
int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const { return tableID(kDefault, rawID); }

int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t inputID) const {
  return rawFromTable(kClassic, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t inputID) const {
  return rawFromTable(kNunchuk, inputID, Raw::LEFT_ANALOG_STICK.get(), nullptr);
}

int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t inputID) const {
  // With both sticks null, a stick-direction id comes back as -1.
  return rawFromTable(kDefault, inputID, nullptr, nullptr);
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int32_t inputID) const {
  // A label found here is used without a raw id check; the base rule below returns one only if the
  // input has a raw id.
  if (auto label = WiiRemoteMapping::getWiiInputLabel(inputID, attachment)) return label;
  return FlxTypedGamepadMapping::getInputLabel(inputID);
}

runtime::Ref<runtime::EnumValue> MayflashWiiRemoteMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::MAYFLASH_WII, getRawID(inputID));
}

RUNTIME_REGISTER() {
  using M = MayflashWiiRemoteMapping;
  // The six lookups per configuration are registered here because the base class does not have
  // them.
  runtime::ClassBuilder<M>("flixel.input.gamepad.mappings.MayflashWiiRemoteMapping",
                           "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()})
      .method("getIDClassicController", &M::getIDClassicController)
      .method("getIDNunchuk", &M::getIDNunchuk)
      .method("getIDDefault", &M::getIDDefault)
      .method("getRawClassicController", &M::getRawClassicController)
      .method("getRawNunchuk", &M::getRawNunchuk)
      .method("getRawDefault", &M::getRawDefault);
}

}  // namespace flixel::input::gamepad::mappings
