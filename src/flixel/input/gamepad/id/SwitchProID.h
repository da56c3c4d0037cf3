#pragma once
// The raw ids of the Switch Pro controller, face buttons by position.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class SwitchProID : public runtime::Object {
  RUNTIME_OBJECT(SwitchProID)
 public:
  static constexpr int32_t ZL = 4;
  static constexpr int32_t ZR = 5;
  static constexpr int32_t B = 6;
  static constexpr int32_t A = 7;
  static constexpr int32_t Y = 8;
  static constexpr int32_t X = 9;
  static constexpr int32_t MINUS = 10;
  static constexpr int32_t HOME = 11;
  static constexpr int32_t PLUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t L = 15;
  static constexpr int32_t R = 16;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;
  static constexpr int32_t CAPTURE = 21;
  static constexpr int32_t LEFT_STICK_UP = 22;
  static constexpr int32_t LEFT_STICK_DOWN = 23;
  static constexpr int32_t LEFT_STICK_LEFT = 24;
  static constexpr int32_t LEFT_STICK_RIGHT = 25;
  static constexpr int32_t RIGHT_STICK_UP = 26;
  static constexpr int32_t RIGHT_STICK_DOWN = 27;
  static constexpr int32_t RIGHT_STICK_LEFT = 28;
  static constexpr int32_t RIGHT_STICK_RIGHT = 29;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
