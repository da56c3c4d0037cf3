/*
 * Answers the lookups a pad model builds on. A model hands its row table to idFromTable,
 * rawFromTable or labelFromTable, which search the rows first and then fall back on the stick
 * directions or the base rules. The base rules for ACCEPT, CANCEL and labels call back into the
 * virtual getRawID and getInputLabel, so the model's overrides answer for the button chosen. The
 * sticks have to be set before getID can recognise their directions.
 */
#include "flixel/input/gamepad/mappings/FlxTypedGamepadMapping.h"

#include "flixel/FlxG.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;

namespace {

// ACCEPT and CANCEL have no case here because getInputLabel turns them into A or B first.
const char* baseLabel(int32_t inputID) {
  switch (inputID) {
    case ID::A:
      return "a";
    case ID::B:
      return "b";
    case ID::X:
      return "x";
    case ID::Y:
      return "y";
    case ID::LEFT_SHOULDER:
      return "lb";
    case ID::RIGHT_SHOULDER:
      return "rb";
    case ID::BACK:
      return "back";
    case ID::START:
      return "start";
    case ID::LEFT_STICK_CLICK:
      return "ls-click";
    case ID::RIGHT_STICK_CLICK:
      return "rs-click";
    case ID::GUIDE:
      return "guide";
    case ID::DPAD_UP:
      return "up";
    case ID::DPAD_DOWN:
      return "down";
    case ID::DPAD_LEFT:
      return "left";
    case ID::DPAD_RIGHT:
      return "right";
    case ID::LEFT_TRIGGER_BUTTON:
      return "l2-click";
    case ID::RIGHT_TRIGGER_BUTTON:
      return "r2-click";
    case ID::LEFT_TRIGGER:
      return "lt";
    case ID::RIGHT_TRIGGER:
      return "rt";
    case ID::LEFT_ANALOG_STICK:
      return "ls";
    case ID::RIGHT_ANALOG_STICK:
      return "rs";
    case ID::DPAD:
      return "dpad";
    case ID::LEFT_STICK_DIGITAL_UP:
      return "ls-up";
    case ID::LEFT_STICK_DIGITAL_RIGHT:
      return "ls-right";
    case ID::LEFT_STICK_DIGITAL_DOWN:
      return "ls-down";
    case ID::LEFT_STICK_DIGITAL_LEFT:
      return "ls-left";
    case ID::RIGHT_STICK_DIGITAL_UP:
      return "rs-up";
    case ID::RIGHT_STICK_DIGITAL_RIGHT:
      return "rs-right";
    case ID::RIGHT_STICK_DIGITAL_DOWN:
      return "rs-down";
    case ID::RIGHT_STICK_DIGITAL_LEFT:
      return "rs-left";
    default:
      return nullptr;
  }
}

}  // namespace

// Both calls are virtual, so the model's versions run. Without an attachment, set_attachment is
// not called and the field keeps NONE.
void FlxTypedGamepadMapping::construct(std::optional<FlxGamepadAttachment> attachment_) {
  if (attachment_) set_attachment(*attachment_);
  initValues();
}

int32_t FlxTypedGamepadMapping::getID(int32_t) const { return ID::NONE; }

// The inner calls are virtual, so the raw id comes from the model's own row. On a PS4 mapping with
// accept mode RIGHT, ACCEPT becomes B and yields Raw::CIRCLE, while CANCEL becomes A and yields
// Raw::X.
int32_t FlxTypedGamepadMapping::getRawID(int32_t inputID) const {
  if (inputID == ID::ACCEPT) return getRawID(getGlobalBottomIsAccept() ? ID::A : ID::B);
  if (inputID == ID::CANCEL) return getRawID(getGlobalBottomIsAccept() ? ID::B : ID::A);
  return -1;
}

FlxGamepadAttachment FlxTypedGamepadMapping::set_attachment(FlxGamepadAttachment value) {
  attachment = value;
  return value;
}

runtime::Ref<runtime::EnumValue> FlxTypedGamepadMapping::getMappedInput(int32_t inputID) const {
  return FlxGamepadMappedInput::of(FlxGamepadMappedInput::UNKNOWN, inputID);
}

std::optional<std::string> FlxTypedGamepadMapping::getInputLabel(int32_t inputID) const {
  // Asks the model through the virtual getRawID, so an input the pad lacks gets no label even
  // though baseLabel has a name for it.
  if (getRawID(inputID) == -1) return std::nullopt;
  if (inputID == ID::ACCEPT) return getInputLabel(getGlobalBottomIsAccept() ? ID::A : ID::B);
  if (inputID == ID::CANCEL) return getInputLabel(getGlobalBottomIsAccept() ? ID::B : ID::A);
  if (const char* label = baseLabel(inputID)) return std::string(label);
  return std::nullopt;
}

// The pointer is borrowed from the mapping's Ref, and is null while that stick is not set.
FlxTypedGamepadAnalogStick* FlxTypedGamepadMapping::getAnalogStick(int32_t inputID) const {
  if (inputID == ID::LEFT_ANALOG_STICK) return leftStick.get();
  if (inputID == ID::RIGHT_ANALOG_STICK) return rightStick.get();
  return nullptr;
}

bool FlxTypedGamepadMapping::getGlobalBottomIsAccept() const {
  if (!FlxG::gamepads) return bottomIsAccept;
  switch (FlxG::gamepads->acceptMode) {
    case FlxGamepadAcceptMode::BOTTOM:
      return true;
    case FlxGamepadAcceptMode::RIGHT:
      return false;
    default:
      return bottomIsAccept;
  }
}

int32_t FlxTypedGamepadMapping::tableID(Table table, int32_t rawID) {
  // The first match wins, so row order decides when two rows share a raw id. Skipping rows with
  // mapsBack false lets a row supply a raw id or label without claiming that raw id in reverse.
  for (const Row& row : table)
    if (row.mapsBack && row.rawID == rawID) return row.inputID;
  return ID::NONE;
}

int32_t FlxTypedGamepadMapping::idFromTable(Table table, int32_t rawID) const {
  int32_t id = tableID(table, rawID);
  // Reads the mapping's current sticks, whereas rawFromTable takes its descriptors from the
  // caller.
  return id != ID::NONE ? id : stickDirectionID(leftStick.get(), rightStick.get(), rawID);
}

int32_t FlxTypedGamepadMapping::stickDirectionID(const FlxTypedGamepadAnalogStick* left,
                                                 const FlxTypedGamepadAnalogStick* right, int32_t rawID) {
  if (left) {
    if (rawID == left->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == left->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == left->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == left->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
  }
  if (right) {
    if (rawID == right->rawUp) return ID::RIGHT_STICK_DIGITAL_UP;
    if (rawID == right->rawDown) return ID::RIGHT_STICK_DIGITAL_DOWN;
    if (rawID == right->rawLeft) return ID::RIGHT_STICK_DIGITAL_LEFT;
    if (rawID == right->rawRight) return ID::RIGHT_STICK_DIGITAL_RIGHT;
  }
  return ID::NONE;
}

std::optional<int32_t> FlxTypedGamepadMapping::stickDirectionRaw(const FlxTypedGamepadAnalogStick* left,
                                                                 const FlxTypedGamepadAnalogStick* right,
                                                                 int32_t inputID) {
  // Relies on the eight direction ids being consecutive: up, right, down, left for the left stick,
  // then the same for the right. The nullopt lets rawFromTable go on to the base rule, which
  // ACCEPT and CANCEL need.
  if (inputID < ID::LEFT_STICK_DIGITAL_UP || inputID > ID::RIGHT_STICK_DIGITAL_LEFT) return std::nullopt;
  const FlxTypedGamepadAnalogStick* stick = inputID <= ID::LEFT_STICK_DIGITAL_LEFT ? left : right;
  if (!stick) return -1;
  // RIGHT_STICK_DIGITAL_DOWN lies 6 past LEFT_STICK_DIGITAL_UP, and 6 % 4 = 2 picks rawDown;
  // RIGHT_STICK_DIGITAL_LEFT gives 7 % 4 = 3 and takes the default.
  switch ((inputID - ID::LEFT_STICK_DIGITAL_UP) % 4) {
    case 0:
      return stick->rawUp;
    case 1:
      return stick->rawRight;
    case 2:
      return stick->rawDown;
    default:
      return stick->rawLeft;
  }
}

int32_t FlxTypedGamepadMapping::rawFromTable(Table table, int32_t inputID,
                                             const FlxTypedGamepadAnalogStick* left,
                                             const FlxTypedGamepadAnalogStick* right) const {
  for (const Row& row : table)
    if (row.inputID == inputID) return row.rawID;
  if (auto raw = stickDirectionRaw(left, right, inputID)) return *raw;
  // The qualified name bypasses virtual dispatch. A plain getRawID would re-enter the model's
  // override, which calls this helper again without end.
  return FlxTypedGamepadMapping::getRawID(inputID);
}

std::optional<std::string> FlxTypedGamepadMapping::labelFromTable(Table table, int32_t inputID) const {
  // A row's own label is returned without checking its raw id, so a row with raw id -1 can still
  // be named. A null label leaves the decision to the base rule.
  for (const Row& row : table)
    if (row.inputID == inputID && row.label) return std::string(row.label);
  return FlxTypedGamepadMapping::getInputLabel(inputID);
}

RUNTIME_REGISTER() {
  using M = FlxTypedGamepadMapping;
  // These member pointers keep virtual dispatch, so calls through them reach a model's override.
  // Writes to attachment also end in the virtual set_attachment, which lets a model change its
  // sticks at the same time.
  runtime::ClassBuilder<M>("flixel.input.gamepad.mappings.FlxTypedGamepadMapping")
      .constructor<std::optional<FlxGamepadAttachment>>({runtime::Dynamic()})
      .field("supportsMotion", &M::supportsMotion)
      .field("supportsPointer", &M::supportsPointer)
      .field("leftStick", &M::leftStick)
      .field("rightStick", &M::rightStick)
      .property("attachment", &M::get_attachment, &M::setAttachmentFrom)
      .field("manufacturer", &M::manufacturer)
      .field("bottomIsAccept", &M::bottomIsAccept)
      .method("initValues", &M::initValues)
      .method("getID", &M::getID)
      .method("getRawID", &M::getRawID)
      .method("isAxisFlipped", &M::isAxisFlipped)
      .method("isAxisForMotion", &M::isAxisForMotion)
      .method("set_attachment", &M::setAttachmentFrom)
      .method("getMappedInput", &M::getMappedInput)
      .method("getInputLabel", &M::getInputLabel)
      .method("getAnalogStick", &M::getAnalogStick)
      .method("getGlobalBottomIsAccept", &M::getGlobalBottomIsAccept);
}

}  // namespace flixel::input::gamepad::mappings
