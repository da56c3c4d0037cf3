#pragma once
// The gamepad input ids, independent of any pad model; a model's mapping
// turns them into the raw button and axis ids of the device.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {

class FlxGamepadInputID : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadInputID)
 public:
  static constexpr int32_t ANY = -2;
  static constexpr int32_t NONE = -1;
  static constexpr int32_t DPAD_UP = 11;
  static constexpr int32_t DPAD_DOWN = 12;
  static constexpr int32_t DPAD_LEFT = 13;
  static constexpr int32_t DPAD_RIGHT = 14;
  static constexpr int32_t LEFT_TRIGGER = 17;
  static constexpr int32_t RIGHT_TRIGGER = 18;
  static constexpr int32_t LEFT_ANALOG_STICK = 19;
  static constexpr int32_t RIGHT_ANALOG_STICK = 20;
  static constexpr int32_t DPAD = 21;
  static constexpr int32_t POINTER_X = 28;
  static constexpr int32_t POINTER_Y = 29;
};

}  // namespace flixel::input::gamepad
