#pragma once
// One device: its kind, which one of that kind, and its model name.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/input/actions/FlxInputDevice.h"
#include "runtime/Object.h"

namespace flixel::input::actions {

class FlxInputDeviceObject : public runtime::Object {
  RUNTIME_OBJECT(FlxInputDeviceObject)
 public:
  // A missing model becomes the empty string.
  void construct(FlxInputDevice device, int32_t id, std::optional<std::string> model);

  std::string toString() const override;

  FlxInputDevice device = FlxInputDevice::UNKNOWN;
  int32_t id = 0;
  std::string model;
};

}  // namespace flixel::input::actions
