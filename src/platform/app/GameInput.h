#pragma once
// The connected game controllers as a list of devices with control values,
// fed by the stage's gamepad events. A device has six axis controls (raw ids
// 0-5, -1..1, triggers 0..1) and fifteen button controls (raw ids 6-20,
// 0 or 1) in the controller database's order. A new device is in the list
// when "deviceAdded" is heard; a removed one is out of it (later devices
// moved down) when "deviceRemoved" is heard.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Event.h"
#include "platform/input/EventDispatcher.h"

namespace platform::app {

class GameInputDevice {
 public:
  static constexpr int kAxes = 6;
  static constexpr int kButtons = 15;
  static constexpr int kControls = kAxes + kButtons;

  GameInputDevice(int deviceId, std::string name) : deviceId_(deviceId), name_(std::move(name)) {}

  int deviceId() const { return deviceId_; }
  const std::string& name() const { return name_; }
  int numControls() const { return kControls; }
  // 0 for an index outside the controls.
  double controlValue(int index) const;
  void setControlValue(int index, double value);

  // Whether the engine reads this device's values.
  bool enabled = false;

 private:
  int deviceId_;
  std::string name_;
  std::array<double, kControls> values_{};
};

class GameInputEvent : public input::Event {
 public:
  std::shared_ptr<GameInputDevice> device;
};

class GameInput {
 public:
  // The process's one list, listening to `Stage::current()`.
  static GameInput& current();

  int numDevices() const { return static_cast<int>(devices_.size()); }
  // Null outside the list.
  std::shared_ptr<GameInputDevice> getDeviceAt(int index) const;
  // -1 for a device that is not listed.
  int indexOf(const GameInputDevice* device) const;

  // A device for a new id is appended, then announced; an id already listed
  // is ignored.
  std::shared_ptr<GameInputDevice> connect(int deviceId, std::string name);
  // Taken out of the list, then announced; unknown ids are ignored.
  void disconnect(int deviceId);
  GameInputDevice* find(int deviceId) const;

  input::EventDispatcher<GameInputEvent> deviceAdded;
  input::EventDispatcher<GameInputEvent> deviceRemoved;

 private:
  GameInput();
  std::vector<std::shared_ptr<GameInputDevice>> devices_;
};

}  // namespace platform::app
