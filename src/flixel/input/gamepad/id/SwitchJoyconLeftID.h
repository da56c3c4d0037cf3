#pragma once
// The raw ids of a left Joy-Con held on its own: one stick, and its four
// direction buttons as the face buttons.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class SwitchJoyconLeftID : public runtime::Object {
  RUNTIME_OBJECT(SwitchJoyconLeftID)
 public:
  static constexpr int32_t ZL = 4;
  static constexpr int32_t DOWN = 6;
  static constexpr int32_t RIGHT = 7;
  static constexpr int32_t LEFT = 8;
  static constexpr int32_t UP = 9;
  static constexpr int32_t L = 10;
  static constexpr int32_t MINUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t SL = 15;
  static constexpr int32_t SR = 16;
  static constexpr int32_t CAPTURE = 21;
  static constexpr int32_t LEFT_STICK_UP = 22;
  static constexpr int32_t LEFT_STICK_DOWN = 23;
  static constexpr int32_t LEFT_STICK_LEFT = 24;
  static constexpr int32_t LEFT_STICK_RIGHT = 25;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
