/*
 * Turns the control values of a platform device into button states and axis readings, and answers
 * queries on both. On an update, control values go into buttons stored by raw id, and a stick axis
 * that crosses its threshold also presses or releases a virtual direction button in the same
 * vector. Queries by input id pass through the mapping to a raw id and then share the raw lookups.
 * Axis readings bypass the buttons: they read the device directly, apply the mapping's flip and
 * then the dead zone. The mapping depends on model and attachment, so changing either one must
 * reach it.
 */
#include "flixel/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "flixel/input/gamepad/lists/FlxGamepadButtonList.h"
#include "flixel/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "flixel/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "flixel/input/gamepad/mappings/LogitechMapping.h"
#include "flixel/input/gamepad/mappings/MFiMapping.h"
#include "flixel/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "flixel/input/gamepad/mappings/OUYAMapping.h"
#include "flixel/input/gamepad/mappings/PS4Mapping.h"
#include "flixel/input/gamepad/mappings/PSVitaMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "flixel/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "flixel/input/gamepad/mappings/SwitchProMapping.h"
#include "flixel/input/gamepad/mappings/WiiRemoteMapping.h"
#include "flixel/input/gamepad/mappings/XInputMapping.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad {

using ID = FlxGamepadInputID;
using Stick = FlxTypedGamepadAnalogStick;

void FlxGamepad::construct(int32_t id_, FlxGamepadManager* manager_, std::optional<FlxGamepadModel> model_,
                           std::optional<FlxGamepadAttachment> attachment_) {
  // The anyInput query scans these elements; zeros keep it from reporting input on a new pad.
  axis.assign(6, 0.0);
  id = id_;
  manager = manager_;
  pressed = runtime::make<lists::FlxGamepadButtonList>(FlxInputState::PRESSED, this);
  released = runtime::make<lists::FlxGamepadButtonList>(FlxInputState::RELEASED, this);
  justPressed = runtime::make<lists::FlxGamepadButtonList>(FlxInputState::JUST_PRESSED, this);
  justReleased = runtime::make<lists::FlxGamepadButtonList>(FlxInputState::JUST_RELEASED, this);
  analog = runtime::make<lists::FlxGamepadAnalogList>(this);
  motion = runtime::make<lists::FlxGamepadMotionValueList>(this);
  pointer = runtime::make<lists::FlxGamepadPointerValueList>(this);
  model = model_.value_or(FlxGamepadModel::XINPUT);
  // The attachment must be set before the mapping is made, because createMappingForModel passes
  // this member to the new mapping.
  attachment = attachment_.value_or(FlxGamepadAttachment::NONE);
  mapping = createMappingForModel(model);
  // Records the starting model; set_model leaves it alone, so it still tells what the pad began as
  // after a switch.
  detectedModel = model;
}

// Builds a mapping for the given model but does not install it; set_model does that. The pad's
// current attachment goes in, whichever model is asked for.
runtime::Ref<mappings::FlxTypedGamepadMapping> FlxGamepad::createMappingForModel(FlxGamepadModel m) const {
  using namespace mappings;
  using M = FlxGamepadModel;
  switch (m) {
    case M::LOGITECH:
      return runtime::make<LogitechMapping>(attachment);
    case M::OUYA:
      return runtime::make<OUYAMapping>(attachment);
    // Both models share one mapping class, so their raw ids are read alike.
    case M::PS4:
    case M::PS5:
      return runtime::make<PS4Mapping>(attachment);
    case M::PSVITA:
      return runtime::make<PSVitaMapping>(attachment);
    case M::MAYFLASH_WII_REMOTE:
      return runtime::make<MayflashWiiRemoteMapping>(attachment);
    case M::WII_REMOTE:
      return runtime::make<WiiRemoteMapping>(attachment);
    case M::MFI:
      return runtime::make<MFiMapping>(attachment);
    case M::SWITCH_PRO:
      return runtime::make<SwitchProMapping>(attachment);
    case M::SWITCH_JOYCON_LEFT:
      return runtime::make<SwitchJoyconLeftMapping>(attachment);
    case M::SWITCH_JOYCON_RIGHT:
      return runtime::make<SwitchJoyconRightMapping>(attachment);
    // XINPUT lands here, as does a model without a case of its own, so the result is not null.
    default:
      return runtime::make<XInputMapping>(attachment);
  }
}

// The old mapping is replaced, not converted, so changes made to it, such as to a stick's mode, do
// not carry over. The attachment does, through createMappingForModel.
FlxGamepadModel FlxGamepad::set_model(FlxGamepadModel value) {
  model = value;
  mapping = createMappingForModel(value);
  return value;
}

FlxGamepadAttachment FlxGamepad::set_attachment(FlxGamepadAttachment value) {
  attachment = value;
  // The existing mapping is told in place, which keeps its other settings; before construct has
  // run there is none to tell.
  if (mapping) mapping->set_attachment(value);
  return value;
}

// The global value wins even when it is smaller. With a global 0.3 and an own 0.1 the result is
// 0.3, and it goes back to 0.1 once the global one is unset.
double FlxGamepad::get_deadZone() const {
  FlxGamepadManager* m = manager.get();
  if (m && m->globalDeadZone) return *m->globalDeadZone;
  return _deadZone;
}

// Writes the pad's own value and returns it, though get_deadZone keeps answering with the
// manager's global one while that is set.
double FlxGamepad::set_deadZone(double value) {
  _deadZone = value;
  return value;
}

std::optional<std::string> FlxGamepad::get_name() const {
  if (!_device) return std::nullopt;
  return _device->name();
}

void FlxGamepad::update() {
  // Without a device the buttons are not updated either, so they keep the states they had.
  if (!_device) return;
  const int count = _device->numControls();
  for (int i = 0; i < count; ++i) {
    const double value = _device->controlValue(i);
    // This pointer stays good if handleAxisMove grows the vector below: the vector holds
    // references, and resizing it moves those, not the buttons.
    FlxGamepadButton* button = getButton(i);
    // Must run before the value is overwritten, since a threshold crossing is found by comparing
    // the new value with the one from the last update. The test also ensures that a mapping
    // exists, which handleAxisMove relies on.
    if (isAxisForAnalogStick(i)) handleAxisMove(i, value, button->value);
    button->value = value;
    const double d = get_deadZone();
    // Both comparisons are strict, so a value exactly on the dead zone leaves the button as it
    // was. With 0.15, a value of 0.1 releases, 0.2 and -0.2 press, and 0.15 does neither.
    if (d > std::abs(value))
      button->release();
    else if (std::abs(value) > d)
      button->press();
  }
  // Runs after the whole control loop because a stick axis may press a button at another index. It
  // also reaches the virtual direction buttons, which lie outside the device's controls. Slots can
  // be null where an id was skipped.
  for (const auto& button : buttons)
    if (button) button->update();
}

void FlxGamepad::reset() {
  for (const auto& button : buttons)
    if (button) button->reset();
  for (double& value : axis) value = 0;
}

// With the manager gone, get_deadZone falls back to the pad's own value; with both vectors empty,
// the button and anyInput queries find nothing.
void FlxGamepad::destroy() {
  connected = false;
  buttons.clear();
  axis.clear();
  manager = nullptr;
}

bool FlxGamepad::anyButton(int32_t state) const {
  for (const auto& button : buttons)
    if (button && button->hasState(state)) return true;
  return false;
}

bool FlxGamepad::anyInput() const {
  if (anyButton(FlxInputState::PRESSED)) return true;
  // The elements are compared with exact zero; the dead zone plays no part here.
  for (double value : axis)
    if (value != 0) return true;
  return false;
}

bool FlxGamepad::checkStatusRaw(int32_t rawID, int32_t state) const {
  // A control without a button object answers false for whatever state is asked, RELEASED
  // included. Queries do not create buttons; getButton does.
  if (rawID < 0 || static_cast<size_t>(rawID) >= buttons.size() || !buttons[rawID]) return false;
  return buttons[rawID]->hasState(state);
}

bool FlxGamepad::checkStatus(int32_t inputID, int32_t state) const {
  if (inputID == ID::ANY) return anyButton(state);
  // NONE inverts the question: it is true when no button has the state, so a pad without buttons
  // answers true.
  if (inputID == ID::NONE) return !anyButton(state);
  // Without a mapping the raw id becomes -1, which checkStatusRaw answers with false.
  return checkStatusRaw(mapping ? mapping->getRawID(inputID) : -1, state);
}

// Common loop behind the list queries; raw selects whether ids skip the mapping. An empty list
// gives false. ANY and NONE have their special meaning when raw is false, since checkStatus
// handles them.
bool FlxGamepad::anyState(const std::vector<int32_t>& ids, int32_t state, bool raw) const {
  for (int32_t id_ : ids)
    if (raw ? checkStatusRaw(id_, state) : checkStatus(id_, state)) return true;
  return false;
}

bool FlxGamepad::anyPressed(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::PRESSED, false);
}
bool FlxGamepad::anyJustPressed(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::JUST_PRESSED, false);
}
bool FlxGamepad::anyJustReleased(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::JUST_RELEASED, false);
}
bool FlxGamepad::anyPressedRaw(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::PRESSED, true);
}
bool FlxGamepad::anyJustPressedRaw(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::JUST_PRESSED, true);
}
bool FlxGamepad::anyJustReleasedRaw(const std::vector<int32_t>& ids) const {
  return anyState(ids, FlxInputState::JUST_RELEASED, true);
}
bool FlxGamepad::checkButtonArrayState(const std::vector<int32_t>& ids, int32_t state) const {
  return anyState(ids, state, false);
}
bool FlxGamepad::checkButtonArrayStateRaw(const std::vector<int32_t>& ids, int32_t state) const {
  return anyState(ids, state, true);
}

namespace {
// A button that has just gone down counts as pressed too, so firstPressedID finds it at once.
bool isPressed(int32_t current) {
  return current == FlxInputState::PRESSED || current == FlxInputState::JUST_PRESSED;
}
bool isJustPressed(int32_t current) { return current == FlxInputState::JUST_PRESSED; }
bool isJustReleased(int32_t current) { return current == FlxInputState::JUST_RELEASED; }
}  // namespace

// Scans in raw id order, so with buttons 2 and 5 both passing the test the answer is 2, whichever
// went down first. The result is -1 when none passes.
int32_t FlxGamepad::firstRawID(bool (*test)(int32_t)) const {
  for (const auto& button : buttons)
    if (button && test(button->current)) return button->ID;
  return -1;
}

// The mapping translates just the lowest matching raw id; a later match is not tried if that one
// has no input id. -1 means no button matched, while NONE is given when one matched but there is
// no mapping.
int32_t FlxGamepad::firstID(bool (*test)(int32_t)) const {
  const int32_t raw = firstRawID(test);
  if (raw < 0) return -1;
  return mapping ? mapping->getID(raw) : ID::NONE;
}

int32_t FlxGamepad::firstPressedID() const { return firstID(isPressed); }
int32_t FlxGamepad::firstJustPressedID() const { return firstID(isJustPressed); }
int32_t FlxGamepad::firstJustReleasedID() const { return firstID(isJustReleased); }
int32_t FlxGamepad::firstPressedRawID() const { return firstRawID(isPressed); }
int32_t FlxGamepad::firstJustPressedRawID() const { return firstRawID(isJustPressed); }
int32_t FlxGamepad::firstJustReleasedRawID() const { return firstRawID(isJustReleased); }

// Accepts the device's own control range, and beyond it the direction ids of the current mapping's
// two sticks. A negative id would pass the first test, so getButton rejects those before asking.
bool FlxGamepad::canBePressed(int32_t rawID) const {
  if (rawID < platform::app::GameInputDevice::kControls) return true;
  if (!mapping) return false;
  for (const Stick* stick : {mapping->leftStick.get(), mapping->rightStick.get()})
    if (stick && (rawID == stick->rawUp || rawID == stick->rawDown || rawID == stick->rawLeft ||
                  rawID == stick->rawRight))
      return true;
  return false;
}

FlxGamepadButton* FlxGamepad::getButton(int32_t rawID) {
  if (rawID < 0) return nullptr;
  // An existing button is returned before canBePressed is asked, so it stays reachable after a
  // change of mapping.
  if (static_cast<size_t>(rawID) < buttons.size() && buttons[rawID]) return buttons[rawID].get();
  if (!canBePressed(rawID)) return nullptr;
  // Growing to reach an id leaves null slots in between: asking for an accepted id 9 with six
  // slots makes ten, with 6 to 8 null. Loops over the vector therefore test each slot.
  if (static_cast<size_t>(rawID) >= buttons.size()) buttons.resize(rawID + 1);
  buttons[rawID] = runtime::make<FlxGamepadButton>(rawID);
  return buttons[rawID].get();
}

std::optional<std::string> FlxGamepad::getInputLabel(int32_t inputID) const {
  return mapping ? mapping->getInputLabel(inputID) : std::nullopt;
}

runtime::Ref<runtime::EnumValue> FlxGamepad::getMappedInput(int32_t inputID) const {
  return mapping ? mapping->getMappedInput(inputID) : nullptr;
}

// Reads the device's present value, not the one stored in the button at the last update. A missing
// or disabled device, or an id outside its controls, reads as 0.
double FlxGamepad::getAxisValue(int32_t rawID) const {
  if (rawID == -1) return 0;
  double value = 0;
  if (_device && _device->enabled && rawID >= 0 && rawID <= _device->numControls() - 1)
    value = _device->controlValue(rawID);
  // The stick test comes first because it is false without a mapping, which protects the call
  // after it. Flips apply to stick axes here, not to other controls such as triggers.
  if (isAxisForAnalogStick(rawID) && mapping->isAxisFlipped(rawID)) value = -value;
  return value;
}

// Values at or under the dead zone become 0 and larger ones pass unscaled: with 0.15, 0.15 gives 0
// and -0.2 stays -0.2.
double FlxGamepad::independent(double value) const { return std::abs(value) > get_deadZone() ? value : 0; }

double FlxGamepad::getAnalogAxisValueIndependent(int32_t rawID) const {
  return independent(getAxisValue(rawID));
}
// Raw refers to the id, not the value: the flip and the dead zone are still applied.
double FlxGamepad::getAxisRaw(int32_t rawID) const { return getAnalogAxisValueIndependent(rawID); }

double FlxGamepad::getAxis(int32_t inputID) const {
  return getAxisRaw(mapping ? mapping->getRawID(inputID) : -1);
}

double FlxGamepad::getAnalogAxisValueCircular(const Stick* stick, int32_t rawID) const {
  if (!stick) return 0;
  const double length = std::hypot(getAxisValue(stick->x), getAxisValue(stick->y));
  return length > get_deadZone() ? getAxisValue(rawID) : 0;
}

// The mode is read on each call, so a change to deadZoneMode takes effect with the next reading.
double FlxGamepad::getAnalogXAxisValue(const Stick* stick) const {
  if (!stick) return 0;
  return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->x)
                                                          : getAnalogAxisValueIndependent(stick->x);
}

double FlxGamepad::getAnalogYAxisValue(const Stick* stick) const {
  if (!stick) return 0;
  return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->y)
                                                          : getAnalogAxisValueIndependent(stick->y);
}

// A missing mapping or an unknown stick reaches getAnalogXAxisValue as null and reads as 0.
double FlxGamepad::getXAxis(int32_t stickID) const {
  return getAnalogXAxisValue(mapping ? mapping->getAnalogStick(stickID) : nullptr);
}

double FlxGamepad::getYAxis(int32_t stickID) const {
  return getAnalogYAxisValue(mapping ? mapping->getAnalogStick(stickID) : nullptr);
}

math::FlxPoint FlxGamepad::getAnalogAxes(int32_t stickID) const {
  return math::FlxPoint::get(getXAxis(stickID), getYAxis(stickID));
}

// For values that have not been flipped yet. getAxisValue already flips stick axes, so passing its
// result through here would undo that.
double FlxGamepad::applyAxisFlip(double value, int32_t rawID) const {
  return mapping && mapping->isAxisFlipped(rawID) ? -value : value;
}

// The left stick is tried first and wins if both name the same axis.
Stick* FlxGamepad::getAnalogStickByAxis(int32_t rawID) const {
  if (!mapping) return nullptr;
  for (Stick* stick : {mapping->leftStick.get(), mapping->rightStick.get()})
    if (stick && (stick->x == rawID || stick->y == rawID)) return stick;
  return nullptr;
}

void FlxGamepad::handleAxisMove(int32_t rawID, double newValue, double oldValue) {
  // Old and new values are flipped together, so that the crossing is judged in one orientation. A
  // flipped axis going from 0 to 0.8 is treated as going to -0.8, which is left or up.
  if (mapping->isAxisFlipped(rawID)) {
    newValue = -newValue;
    oldValue = -oldValue;
  }
  const Stick* stick = getAnalogStickByAxis(rawID);
  if (!stick || stick->mode == FlxAnalogToDigitalMode::ONLY_ANALOG) return;
  // Both ends are checked, since one update can swing across the centre. With a threshold of 0.5,
  // going from 0.9 to -0.9 releases right in the first call and presses left in the second.
  handleAxisMoveSub(stick, rawID, newValue, oldValue, 1.0);
  handleAxisMoveSub(stick, rawID, newValue, oldValue, -1.0);
}

// Acts on crossings, not on levels: with a threshold of 0.5 and sign 1, 0.3 to 0.7 presses, 0.7 to
// 0.9 does nothing, and 0.9 to 0.5 releases, since the threshold itself counts as not pressed.
// Sign -1 mirrors the test for the negative end.
void FlxGamepad::handleAxisMoveSub(const Stick* stick, int32_t rawID, double value, double oldValue,
                                   double sign) {
  // Stays -1 if the axis belongs to neither side of the stick; getButton then returns null and
  // nothing is pressed.
  int32_t direction = -1;
  if (rawID == stick->x)
    direction = sign < 0 ? stick->rawLeft : stick->rawRight;
  else if (rawID == stick->y)
    direction = sign < 0 ? stick->rawUp : stick->rawDown;
  const double t = stick->digitalThreshold;
  if (sign * value > t && t >= sign * oldValue) {
    if (FlxGamepadButton* button = getButton(direction)) button->press();
  } else if (t >= sign * value && sign * oldValue > t) {
    if (FlxGamepadButton* button = getButton(direction)) button->release();
  }
}

std::string FlxGamepad::toString() const {
  using util::LabelValuePair;
  // Shows the dead zone in force, which may be the manager's, and not necessarily the pad's own.
  return util::FlxStringUtil::getDebugString({LabelValuePair::weak("id", id),
                                              LabelValuePair::weak("model", runtime::toDynamic(model)),
                                              LabelValuePair::weak("deadZone", get_deadZone())});
}

// Script writes to the attachment go through setAttachmentFrom, which turns unsuitable values into
// NONE. The anyButton default is repeated here because a member function pointer does not carry
// C++ default arguments.
RUNTIME_REGISTER() {
  using G = FlxGamepad;
  runtime::ClassBuilder<G>("flixel.input.gamepad.FlxGamepad")
      .field("id", &G::id)
      .property("model", &G::get_model, &G::set_model)
      .field("detectedModel", &G::detectedModel)
      .field("mapping", &G::mapping)
      .field("connected", &G::connected)
      .property("attachment", &G::get_attachment, &G::setAttachmentFrom)
      .property("deadZone", &G::get_deadZone, &G::set_deadZone)
      .field("deadZoneMode", &G::deadZoneMode)
      .getter("name", &G::get_name)
      .field("pressed", &G::pressed)
      .field("released", &G::released)
      .field("justPressed", &G::justPressed)
      .field("justReleased", &G::justReleased)
      .field("analog", &G::analog)
      .field("motion", &G::motion)
      .field("pointer", &G::pointer)
      .field("axis", &G::axis)
      .field("axisActive", &G::axisActive)
      .field("_deadZone", &G::_deadZone)
      .method("createMappingForModel", &G::createMappingForModel)
      .method("set_model", &G::set_model)
      .method("set_attachment", &G::setAttachmentFrom)
      .method("get_deadZone", &G::get_deadZone)
      .method("set_deadZone", &G::set_deadZone)
      .method("get_name", &G::get_name)
      .method("update", &G::update)
      .method("reset", &G::reset)
      .method("destroy", &G::destroy)
      .method("anyButton", &G::anyButton, {runtime::Dynamic(FlxInputState::PRESSED)})
      .method("anyInput", &G::anyInput)
      .method("checkStatus", &G::checkStatus)
      .method("checkStatusRaw", &G::checkStatusRaw)
      .method("anyPressed", &G::anyPressed)
      .method("anyJustPressed", &G::anyJustPressed)
      .method("anyJustReleased", &G::anyJustReleased)
      .method("anyPressedRaw", &G::anyPressedRaw)
      .method("anyJustPressedRaw", &G::anyJustPressedRaw)
      .method("anyJustReleasedRaw", &G::anyJustReleasedRaw)
      .method("checkButtonArrayState", &G::checkButtonArrayState)
      .method("checkButtonArrayStateRaw", &G::checkButtonArrayStateRaw)
      .method("firstPressedID", &G::firstPressedID)
      .method("firstJustPressedID", &G::firstJustPressedID)
      .method("firstJustReleasedID", &G::firstJustReleasedID)
      .method("firstPressedRawID", &G::firstPressedRawID)
      .method("firstJustPressedRawID", &G::firstJustPressedRawID)
      .method("firstJustReleasedRawID", &G::firstJustReleasedRawID)
      .method("getButton", &G::getButton)
      .method("getInputLabel", &G::getInputLabel)
      .method("getMappedInput", &G::getMappedInput)
      .method("getAxisValue", &G::getAxisValue)
      .method("getAxisRaw", &G::getAxisRaw)
      .method("getAxis", &G::getAxis)
      .method("getAnalogAxisValueIndependent", &G::getAnalogAxisValueIndependent)
      .method("getAnalogAxisValueCircular", &G::getAnalogAxisValueCircular)
      .method("getAnalogXAxisValue", &G::getAnalogXAxisValue)
      .method("getAnalogYAxisValue", &G::getAnalogYAxisValue)
      .method("getXAxisRaw", &G::getXAxisRaw)
      .method("getYAxisRaw", &G::getYAxisRaw)
      .method("getXAxis", &G::getXAxis)
      .method("getYAxis", &G::getYAxis)
      .method("applyAxisFlip", &G::applyAxisFlip)
      .method("getAnalogStickByAxis", &G::getAnalogStickByAxis)
      .method("isAxisForAnalogStick", &G::isAxisForAnalogStick)
      .method("handleAxisMove", &G::handleAxisMove)
      .method("toString", &G::toString);
}

}  // namespace flixel::input::gamepad
