#pragma once
// The raw ids of Logitech pads: numbered buttons from 0, and the Logitech
// button below 0.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class LogitechID : public runtime::Object {
  RUNTIME_OBJECT(LogitechID)
 public:
  static constexpr int32_t ONE = 0;
  static constexpr int32_t TWO = 1;
  static constexpr int32_t THREE = 2;
  static constexpr int32_t FOUR = 3;
  static constexpr int32_t FIVE = 4;
  static constexpr int32_t SIX = 5;
  static constexpr int32_t SEVEN = 6;
  static constexpr int32_t EIGHT = 7;
  static constexpr int32_t NINE = 8;
  static constexpr int32_t TEN = 9;
  static constexpr int32_t LEFT_STICK_CLICK = 10;
  static constexpr int32_t RIGHT_STICK_CLICK = 11;
  static constexpr int32_t DPAD_UP = 16;
  static constexpr int32_t DPAD_DOWN = 17;
  static constexpr int32_t DPAD_LEFT = 18;
  static constexpr int32_t DPAD_RIGHT = 19;
  static constexpr int32_t LOGITECH = -5;
  static constexpr int32_t LEFT_STICK_UP = 24;
  static constexpr int32_t LEFT_STICK_DOWN = 25;
  static constexpr int32_t LEFT_STICK_LEFT = 26;
  static constexpr int32_t LEFT_STICK_RIGHT = 27;
  static constexpr int32_t RIGHT_STICK_UP = 28;
  static constexpr int32_t RIGHT_STICK_DOWN = 29;
  static constexpr int32_t RIGHT_STICK_LEFT = 30;
  static constexpr int32_t RIGHT_STICK_RIGHT = 31;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
