/*
 * Turns the stage's gamepad events into control values that can be read at any time. The
 * constructor subscribes to the stage; connect and disconnect events grow and shrink the list,
 * while button and axis events find their device by id and store into its values. Ids are used
 * there because list positions shift when a device is removed.
 */
#include "platform/app/GameInput.h"

#include <algorithm>

#include "platform/app/Stage.h"

namespace platform::app {

double GameInputDevice::controlValue(int index) const {
  if (index < 0 || index >= kControls) return 0;
  return values_[static_cast<size_t>(index)];
}

void GameInputDevice::setControlValue(int index, double value) {
  if (index < 0 || index >= kControls) return;
  values_[static_cast<size_t>(index)] = value;
}

GameInput& GameInput::current() {
  // Built on the first call, which is when the stage subscriptions are made.
  static GameInput input;
  return input;
}

GameInput::GameInput() {
  // Ahead of every other listener, so that the values and the list are
  // current for whoever hears the same event.
  constexpr int kFirst = 1 << 20;
  Stage& stage = Stage::current();
  stage.gamepadConnect.add([this](input::GamepadEvent& e) { connect(e.deviceId, e.name); }, kFirst);
  stage.gamepadDisconnect.add([this](input::GamepadEvent& e) { disconnect(e.deviceId); }, kFirst);
  auto button = [this](input::GamepadEvent& e) {
    GameInputDevice* device = find(e.deviceId);
    // Buttons sit after the axes: button 0 is control 6, button 14 is control 20. Without the
    // lower bound, button -1 would overwrite control 5, an axis.
    if (device && e.button >= 0 && e.button < GameInputDevice::kButtons)
      device->setControlValue(GameInputDevice::kAxes + e.button, e.value);
  };
  stage.gamepadButtonDown.add(button, kFirst);
  stage.gamepadButtonUp.add(button, kFirst);
  stage.gamepadAxisMove.add(
      [this](input::GamepadEvent& e) {
        GameInputDevice* device = find(e.deviceId);
        // Axis 6 would land on button 0's control, so it is dropped here.
        if (device && e.axis >= 0 && e.axis < GameInputDevice::kAxes)
          device->setControlValue(e.axis, e.value);
      },
      kFirst);
}

std::shared_ptr<GameInputDevice> GameInput::getDeviceAt(int index) const {
  if (index < 0 || index >= numDevices()) return nullptr;
  return devices_[static_cast<size_t>(index)];
}

int GameInput::indexOf(const GameInputDevice* device) const {
  if (!device) return -1;
  for (size_t i = 0; i < devices_.size(); ++i)
    if (devices_[i].get() == device) return static_cast<int>(i);
  return -1;
}

GameInputDevice* GameInput::find(int deviceId) const {
  for (const auto& device : devices_)
    if (device->deviceId() == deviceId) return device.get();
  return nullptr;
}

std::shared_ptr<GameInputDevice> GameInput::connect(int deviceId, std::string name) {
  // A repeated id yields null, not the listed device, and announces nothing.
  if (find(deviceId)) return nullptr;
  auto device = std::make_shared<GameInputDevice>(deviceId, std::move(name));
  devices_.push_back(device);
  GameInputEvent e;
  e.device = device;
  deviceAdded.dispatch(e);
  return device;
}

void GameInput::disconnect(int deviceId) {
  auto it = std::find_if(devices_.begin(), devices_.end(),
                         [deviceId](const auto& device) { return device->deviceId() == deviceId; });
  if (it == devices_.end()) return;
  GameInputEvent e;
  // Taken before the erase, which invalidates the iterator and drops the list's share; listeners
  // can still read the removed device.
  e.device = *it;
  devices_.erase(it);
  deviceRemoved.dispatch(e);
}

}  // namespace platform::app
