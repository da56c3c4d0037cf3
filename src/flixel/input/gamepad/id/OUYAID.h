#pragma once
// The raw ids of OUYA pads; the home button's id lies far outside the
// control range.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class OUYAID : public runtime::Object {
  RUNTIME_OBJECT(OUYAID)
 public:
  static constexpr int32_t O = 6;
  static constexpr int32_t U = 8;
  static constexpr int32_t Y = 9;
  static constexpr int32_t A = 7;
  static constexpr int32_t LB = 15;
  static constexpr int32_t RB = 16;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t HOME = 16777234;
  static constexpr int32_t LEFT_TRIGGER = 4;
  static constexpr int32_t RIGHT_TRIGGER = 5;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t LEFT_STICK_UP = 23;
  static constexpr int32_t LEFT_STICK_DOWN = 24;
  static constexpr int32_t LEFT_STICK_LEFT = 25;
  static constexpr int32_t LEFT_STICK_RIGHT = 26;
  static constexpr int32_t RIGHT_STICK_UP = 27;
  static constexpr int32_t RIGHT_STICK_DOWN = 28;
  static constexpr int32_t RIGHT_STICK_LEFT = 29;
  static constexpr int32_t RIGHT_STICK_RIGHT = 30;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
