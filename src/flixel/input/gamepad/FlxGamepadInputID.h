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
  static constexpr int32_t A = 0;
  static constexpr int32_t B = 1;
  static constexpr int32_t X = 2;
  static constexpr int32_t Y = 3;
  static constexpr int32_t START = 7;
  static constexpr int32_t LEFT_STICK_CLICK = 8;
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
  static constexpr int32_t LEFT_STICK_DIGITAL_UP = 34;
  static constexpr int32_t LEFT_STICK_DIGITAL_RIGHT = 35;
  static constexpr int32_t LEFT_STICK_DIGITAL_DOWN = 36;
  static constexpr int32_t LEFT_STICK_DIGITAL_LEFT = 37;
  static constexpr int32_t RIGHT_STICK_DIGITAL_UP = 38;
  static constexpr int32_t RIGHT_STICK_DIGITAL_RIGHT = 39;
  static constexpr int32_t RIGHT_STICK_DIGITAL_DOWN = 40;
  static constexpr int32_t RIGHT_STICK_DIGITAL_LEFT = 41;
};

}  // namespace flixel::input::gamepad
