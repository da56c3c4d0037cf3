/*
 * Holds the PS4 numbering as compile-time constants beside the two stick descriptors that the
 * matching source file fills in. Axes, buttons and stick directions share one number series
 * without duplicates, so a value from 0 to 30 names at most one control; 21 is unused.
 */
#pragma once
// The raw ids of PlayStation 4 and 5 pads.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class PS4ID : public runtime::Object {
  RUNTIME_OBJECT(PS4ID)
 public:
  static constexpr int32_t X = 6;
  static constexpr int32_t CIRCLE = 7;
  static constexpr int32_t SQUARE = 8;
  static constexpr int32_t TRIANGLE = 9;
  static constexpr int32_t PS = 11;
  static constexpr int32_t OPTIONS = 12;
  static constexpr int32_t LEFT_STICK_CLICK = 13;
  static constexpr int32_t RIGHT_STICK_CLICK = 14;
  static constexpr int32_t L1 = 15;
  static constexpr int32_t R1 = 16;
  static constexpr int32_t SHARE = 10;
  // These four match the axis arguments given to makeStick, 0 and 1 for the left stick, 2 and 3
  // for the right.
  static constexpr int32_t LEFT_X = 0;
  static constexpr int32_t LEFT_Y = 1;
  static constexpr int32_t RIGHT_X = 2;
  static constexpr int32_t RIGHT_Y = 3;
  // Each stick direction has an id of its own, so a push can be named like a button. The same
  // numbers are repeated in the descriptors.
  static constexpr int32_t LEFT_STICK_UP = 22;
  static constexpr int32_t LEFT_STICK_DOWN = 23;
  static constexpr int32_t LEFT_STICK_LEFT = 24;
  static constexpr int32_t LEFT_STICK_RIGHT = 25;
  static constexpr int32_t RIGHT_STICK_UP = 26;
  static constexpr int32_t RIGHT_STICK_DOWN = 27;
  static constexpr int32_t RIGHT_STICK_LEFT = 28;
  static constexpr int32_t RIGHT_STICK_RIGHT = 29;
  static constexpr int32_t TOUCHPAD_CLICK = 30;
  static constexpr int32_t L2 = 4;
  static constexpr int32_t R2 = 5;
  static constexpr int32_t DPAD_UP = 17;
  static constexpr int32_t DPAD_DOWN = 18;
  static constexpr int32_t DPAD_LEFT = 19;
  static constexpr int32_t DPAD_RIGHT = 20;

  // Empty until the registration block has run, so code that runs earlier must not rely on it.
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
