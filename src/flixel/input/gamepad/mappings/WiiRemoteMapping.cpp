/*
 * Translates Wii remote input for three configurations, chosen by the current attachment. The
 * attachment setter picks the sticks; after that each lookup switches on the attachment and goes
 * to the table for the nunchuk, the classic controller or the bare remote. Labels take another
 * path: they come from switch statements on the common id, and the base class is asked only when
 * those give nothing. The per-configuration lookups can also be called directly, and they then
 * ignore the attachment.
 */
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "flixel/input/gamepad/id/WiiRemoteID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

namespace {

using ID = FlxGamepadInputID;
using Raw = id::WiiRemoteID;

}  // namespace

// Used for the bare remote and for any attachment without a case of its own in getID and getRawID.
// Labels are nullptr in all three tables because the getLabel methods supply them; a button moved
// to another row needs its label moved there too.
const FlxTypedGamepadMapping::Row WiiRemoteMapping::kDefault[] = {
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
    {ID::TILT_PITCH, Raw::REMOTE_TILT_PITCH, nullptr, false},
    {ID::TILT_ROLL, Raw::REMOTE_TILT_ROLL, nullptr, false},
};

// Has the same common ids as the bare remote plus LEFT_SHOULDER for C and LEFT_TRIGGER for Z.
const FlxTypedGamepadMapping::Row WiiRemoteMapping::kNunchuk[] = {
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
    {ID::TILT_PITCH, Raw::NUNCHUK_TILT_PITCH, nullptr, false},
    {ID::TILT_ROLL, Raw::NUNCHUK_TILT_ROLL, nullptr, false},
};

// Face buttons are crossed, so ID::A is CLASSIC_B. ZL and ZR are the shoulders while L and R are
// the triggers, and getLabelClassicController repeats this arrangement. There are no tilt rows, in
// line with isAxisForMotion, which answers false for this attachment.
const FlxTypedGamepadMapping::Row WiiRemoteMapping::kClassic[] = {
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
    {ID::EXTRA_0, Raw::CLASSIC_ONE, nullptr},
    {ID::EXTRA_1, Raw::CLASSIC_TWO, nullptr},
};

void WiiRemoteMapping::initValues() {
  // The sticks are not set here because they depend on the attachment; set_attachment does that.
  supportsMotion = true;
  bottomIsAccept = true;
}

// Every change of attachment has to pass through here, or the sticks would no longer fit the
// tables in use. NONE gives REMOTE_DPAD and no right stick, WII_NUNCHUCK gives the analog stick
// and no right stick, and WII_CLASSIC_CONTROLLER gives both analog sticks. The base setter runs
// last and supplies the return value.
FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
  const bool attached = value != FlxGamepadAttachment::NONE;
  leftStick = attached ? Raw::LEFT_ANALOG_STICK : Raw::REMOTE_DPAD;
  rightStick = value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? Raw::RIGHT_ANALOG_STICK : nullptr;
  return FlxTypedGamepadMapping::set_attachment(value);
}

// Reads the attachment on each call, so the same rawID may give a different id after the
// attachment changes.
int32_t WiiRemoteMapping::getID(int32_t rawID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return getIDNunchuk(rawID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
      return getIDClassicController(rawID);
    default:
      return getIDDefault(rawID);
  }
}

int32_t WiiRemoteMapping::getRawID(int32_t inputID) const {
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return getRawNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
      return getRawClassicController(inputID);
    default:
      return getRawDefault(inputID);
  }
}

int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const { return idFromTable(kClassic, rawID); }

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const {
  int32_t id = tableID(kNunchuk, rawID);
  // A table row wins; only a raw id without one is tried as a direction of the left stick. The
  // nullptr stands for the right stick, which this configuration lacks.
  return id != ID::NONE ? id : stickDirectionID(Raw::LEFT_ANALOG_STICK.get(), nullptr, rawID);
}

// There is no stick fallback here, so a raw id without a row ends as NONE.
int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const { return tableID(kDefault, rawID); }

int32_t WiiRemoteMapping::getRawClassicController(int32_t inputID) const {
  return rawFromTable(kClassic, inputID, Raw::LEFT_ANALOG_STICK.get(), Raw::RIGHT_ANALOG_STICK.get());
}

int32_t WiiRemoteMapping::getRawNunchuk(int32_t inputID) const {
  return rawFromTable(kNunchuk, inputID, Raw::LEFT_ANALOG_STICK.get(), nullptr);
}

// Passes no sticks, although set_attachment makes REMOTE_DPAD the left stick; the four directions
// are reached through their DPAD rows in kDefault.
int32_t WiiRemoteMapping::getRawDefault(int32_t inputID) const {
  return rawFromTable(kDefault, inputID, nullptr, nullptr);
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(int32_t inputID) const {
  // With a nunchuk, ID::X yields "1" here, while ID::A has no Wii label and goes on to the base
  // class.
  if (auto label = WiiRemoteMapping::getWiiInputLabel(inputID, attachment)) return label;
  return FlxTypedGamepadMapping::getInputLabel(inputID);
}

runtime::Ref<runtime::EnumValue> WiiRemoteMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::WII, getRawID(inputID));
}

bool WiiRemoteMapping::isAxisFlipped(int32_t rawAxisID) const { return rawAxisID == Raw::REMOTE_NULL_AXIS; }

// Compares only with the tilt axes of the current attachment, so a nunchuk tilt id is not matched
// by name while the bare remote is in force.
bool WiiRemoteMapping::isAxisForMotion(int32_t value) const {
  switch (attachment) {
    case FlxGamepadAttachment::NONE:
      return value == Raw::REMOTE_TILT_PITCH || value == Raw::REMOTE_TILT_ROLL;
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return value == Raw::NUNCHUK_TILT_PITCH || value == Raw::NUNCHUK_TILT_ROLL;
    default:
      return false;
  }
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t inputID,
                                                              FlxGamepadAttachment attachment) {
  // These three labels are the same for every attachment, so they are settled first. They hold for
  // the classic controller too, where ID::BACK is CLASSIC_SELECT but is labelled "minus".
  switch (inputID) {
    case ID::BACK:
      return "minus";
    case ID::START:
      return "plus";
    case ID::GUIDE:
      return "home";
    default:
      break;
  }
  switch (attachment) {
    case FlxGamepadAttachment::WII_NUNCHUCK:
      return getLabelNunchuk(inputID);
    case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
      return getLabelClassicController(inputID);
    default:
      return getLabelDefault(inputID);
  }
}

// Must agree with kClassic: ID::LEFT_SHOULDER is CLASSIC_ZL there and "zl" here.
std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int32_t inputID) {
  switch (inputID) {
    case ID::A:
      return "b";
    case ID::B:
      return "a";
    case ID::X:
      return "y";
    case ID::Y:
      return "x";
    case ID::LEFT_SHOULDER:
      return "zl";
    case ID::RIGHT_SHOULDER:
      return "zr";
    case ID::LEFT_TRIGGER:
      return "l";
    case ID::RIGHT_TRIGGER:
      return "r";
    case ID::EXTRA_0:
      return "1";
    case ID::EXTRA_1:
      return "2";
    default:
      return std::nullopt;
  }
}

// A direct call with BACK, START or GUIDE gives nothing, since getWiiInputLabel answers those
// before it comes here.
std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int32_t inputID) {
  switch (inputID) {
    case ID::X:
      return "1";
    case ID::Y:
      return "2";
    case ID::LEFT_SHOULDER:
      return "c";
    case ID::LEFT_TRIGGER:
      return "z";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int32_t inputID) {
  switch (inputID) {
    case ID::X:
      return "1";
    case ID::Y:
      return "2";
    // This and the next two cases matter only to direct callers, because getWiiInputLabel has
    // already answered them on its own path.
    case ID::BACK:
      return "minus";
    case ID::START:
      return "plus";
    case ID::GUIDE:
      return "home";
    default:
      return std::nullopt;
  }
}

RUNTIME_REGISTER() {
  using M = WiiRemoteMapping;
  runtime::ClassBuilder<M>("flixel.input.gamepad.mappings.WiiRemoteMapping",
                           "flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()})
      .method("getIDClassicController", &M::getIDClassicController)
      .method("getIDNunchuk", &M::getIDNunchuk)
      .method("getIDDefault", &M::getIDDefault)
      .method("getRawClassicController", &M::getRawClassicController)
      .method("getRawNunchuk", &M::getRawNunchuk)
      .method("getRawDefault", &M::getRawDefault)
      .method("isAxisFlipped", &M::isAxisFlipped)
      .staticMethod(
          "getWiiInputLabel",
          +[](int32_t inputID, runtime::Dynamic attachment) {
            // Callers through the runtime pass the attachment as a Dynamic, so it is converted
            // before the typed method is called. The plus sign before the lambda turns it into a
            // plain function pointer.
            return M::getWiiInputLabel(inputID, attachmentFrom(attachment));
          })
      .staticMethod("getLabelClassicController", &M::getLabelClassicController)
      .staticMethod("getLabelNunchuk", &M::getLabelNunchuk)
      .staticMethod("getLabelDefault", &M::getLabelDefault);
}

}  // namespace flixel::input::gamepad::mappings
