#pragma once
// The raw ids of the PS Vita: no stick clicks, guide button or analog triggers.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class PSVitaID : public runtime::Object {
  RUNTIME_OBJECT(PSVitaID)
 public:
  static constexpr int32_t X = 6;
  static constexpr int32_t CIRCLE = 7;
  static constexpr int32_t SQUARE = 8;
  static constexpr int32_t TRIANGLE = 9;
  static constexpr int32_t SELECT = 10;
  static constexpr int32_t START = 12;
  static constexpr int32_t L = 15;
  static constexpr int32_t R = 16;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;
  static constexpr int32_t LEFT_STICK_UP = 21;
  static constexpr int32_t LEFT_STICK_DOWN = 22;
  static constexpr int32_t LEFT_STICK_LEFT = 23;
  static constexpr int32_t LEFT_STICK_RIGHT = 24;
  static constexpr int32_t RIGHT_STICK_UP = 25;
  static constexpr int32_t RIGHT_STICK_DOWN = 26;
  static constexpr int32_t RIGHT_STICK_LEFT = 27;
  static constexpr int32_t RIGHT_STICK_RIGHT = 28;

  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
