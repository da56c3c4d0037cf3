#pragma once
// The raw ids of a right Joy-Con held on its own; its one stick is read as
// the left stick.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class SwitchJoyconRightID : public runtime::Object {
  RUNTIME_OBJECT(SwitchJoyconRightID)
 public:
  static constexpr int32_t ZR = 5;
  static constexpr int32_t A = 6;
  static constexpr int32_t X = 7;
  static constexpr int32_t B = 8;
  static constexpr int32_t Y = 9;
  static constexpr int32_t R = 10;
  static constexpr int32_t HOME = 11;
  static constexpr int32_t PLUS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t SL = 15;
  static constexpr int32_t SR = 16;
  static constexpr int32_t LEFT_STICK_UP = 22;
  static constexpr int32_t LEFT_STICK_DOWN = 23;
  static constexpr int32_t LEFT_STICK_LEFT = 24;
  static constexpr int32_t LEFT_STICK_RIGHT = 25;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
