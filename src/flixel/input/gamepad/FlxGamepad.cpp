#include "flixel/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad {

void FlxGamepad::construct(int32_t id_, FlxGamepadManager* manager, runtime::Dynamic model_,
                           runtime::Ref<mappings::FlxTypedGamepadMapping> mapping_) {
  id = id_;
  manager_ = manager;
  model = std::move(model_);
  mapping = mapping_ ? mapping_ : runtime::make<mappings::FlxTypedGamepadMapping>();
}

FlxInput* FlxGamepad::getButton(int32_t rawID) {
  if (rawID < 0) return nullptr;
  if (static_cast<size_t>(rawID) >= buttons.size()) buttons.resize(rawID + 1);
  auto& button = buttons[rawID];
  if (!button) button = runtime::make<FlxInput>(rawID);
  return button.get();
}

bool FlxGamepad::anyButton(int32_t state) const {
  for (const auto& button : buttons)
    if (button && button->hasState(state)) return true;
  return false;
}

bool FlxGamepad::anyInput() const {
  if (anyButton(FlxInputState::PRESSED)) return true;
  for (double value : axes)
    if (value != 0) return true;
  return false;
}

bool FlxGamepad::checkStatus(int32_t inputID, int32_t status) const {
  if (inputID == FlxGamepadInputID::ANY) return anyButton(status);
  if (inputID == FlxGamepadInputID::NONE) return !anyButton(status);
  int32_t raw = mapping ? mapping->getRawID(inputID) : -1;
  if (raw < 0 || static_cast<size_t>(raw) >= buttons.size() || !buttons[raw]) return false;
  return buttons[raw]->hasState(status);
}

double FlxGamepad::rawAxis(int32_t rawID) const {
  if (rawID < 0 || static_cast<size_t>(rawID) >= axes.size()) return 0;
  return axes[rawID];
}

double FlxGamepad::applyDeadZone(double value) const { return std::abs(value) > get_deadZone() ? value : 0; }

double FlxGamepad::getAxis(int32_t inputID) const {
  if (!mapping) return 0;
  return applyDeadZone(rawAxis(mapping->getRawID(inputID)));
}

double FlxGamepad::getAnalogXAxisValue(const FlxTypedGamepadAnalogStick* stick) const {
  return stick ? applyDeadZone(rawAxis(stick->x)) : 0;
}

double FlxGamepad::getAnalogYAxisValue(const FlxTypedGamepadAnalogStick* stick) const {
  return stick ? applyDeadZone(rawAxis(stick->y)) : 0;
}

FlxGamepadAttachment FlxGamepad::set_attachment(FlxGamepadAttachment value) {
  attachment = value;
  if (mapping) mapping->set_attachment(value);
  return value;
}

double FlxGamepad::get_deadZone() const {
  if (manager_ && manager_->globalDeadZone) return *manager_->globalDeadZone;
  return deadZone;
}

void FlxGamepad::update() {
  for (const auto& button : buttons)
    if (button) button->update();
}

void FlxGamepad::reset() {
  for (const auto& button : buttons)
    if (button) button->reset();
  for (double& value : axes) value = 0;
}

void FlxGamepad::destroy() {
  buttons.clear();
  axes.clear();
  manager_ = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepad>("flixel.input.gamepad.FlxGamepad")
      .field("id", &FlxGamepad::id)
      .field("model", &FlxGamepad::model)
      .field("mapping", &FlxGamepad::mapping)
      .field("deadZone", &FlxGamepad::deadZone)
      .property("attachment", &FlxGamepad::get_attachment, &FlxGamepad::setAttachmentFrom)
      .method("getButton", &FlxGamepad::getButton)
      .method("anyButton", &FlxGamepad::anyButton, {runtime::Dynamic(FlxInputState::PRESSED)})
      .method("anyInput", &FlxGamepad::anyInput)
      .method("checkStatus", &FlxGamepad::checkStatus)
      .method("getAxis", &FlxGamepad::getAxis)
      .method("getAnalogXAxisValue", &FlxGamepad::getAnalogXAxisValue)
      .method("getAnalogYAxisValue", &FlxGamepad::getAnalogYAxisValue)
      .method("update", &FlxGamepad::update)
      .method("reset", &FlxGamepad::reset)
      .method("destroy", &FlxGamepad::destroy);
}

}  // namespace flixel::input::gamepad
