/*
 * Names fixed raw button and axis numbers and holds the three stick descriptors that go with them.
 * The numbers are compile-time constants, while the descriptors start as empty references that the
 * registration code fills, so they are usable only after it has run. A REMOTE, NUNCHUK or CLASSIC
 * prefix says which attachment a number belongs to, and that has to be known before a raw id can
 * be read.
 */
#pragma once
// The raw ids of a Wii remote, bare, with a nunchuk or with a classic
// controller; the three share numbers, so a raw id means different buttons
// under different attachments.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class WiiRemoteID : public runtime::Object {
  RUNTIME_OBJECT(WiiRemoteID)
 public:
  static constexpr int32_t REMOTE_ONE = 9;
  static constexpr int32_t REMOTE_TWO = 10;
  static constexpr int32_t REMOTE_A = 11;
  static constexpr int32_t REMOTE_B = 12;
  static constexpr int32_t REMOTE_PLUS = 13;
  static constexpr int32_t REMOTE_MINUS = 14;
  static constexpr int32_t REMOTE_HOME = 15;
  // Numbering starts again at 9 here and at CLASSIC_A: raw id 11 is REMOTE_A, NUNCHUK_C or
  // CLASSIC_Y.
  static constexpr int32_t NUNCHUK_A = 9;
  static constexpr int32_t NUNCHUK_B = 10;
  static constexpr int32_t NUNCHUK_C = 11;
  static constexpr int32_t NUNCHUK_Z = 12;
  static constexpr int32_t NUNCHUK_ONE = 13;
  static constexpr int32_t NUNCHUK_TWO = 14;
  static constexpr int32_t NUNCHUK_PLUS = 15;
  static constexpr int32_t NUNCHUK_MINUS = 16;
  static constexpr int32_t NUNCHUK_HOME = 17;
  static constexpr int32_t NUNCHUK_DPAD_UP = 5;
  static constexpr int32_t NUNCHUK_DPAD_DOWN = 6;
  static constexpr int32_t NUNCHUK_DPAD_LEFT = 7;
  static constexpr int32_t NUNCHUK_DPAD_RIGHT = 8;
  static constexpr int32_t CLASSIC_A = 9;
  static constexpr int32_t CLASSIC_B = 10;
  static constexpr int32_t CLASSIC_Y = 11;
  static constexpr int32_t CLASSIC_X = 12;
  static constexpr int32_t CLASSIC_L = 13;
  static constexpr int32_t CLASSIC_R = 14;
  static constexpr int32_t CLASSIC_ZL = 15;
  static constexpr int32_t CLASSIC_ZR = 16;
  static constexpr int32_t CLASSIC_START = 17;
  static constexpr int32_t CLASSIC_SELECT = 18;
  static constexpr int32_t CLASSIC_HOME = 19;
  static constexpr int32_t CLASSIC_ONE = 20;
  static constexpr int32_t CLASSIC_TWO = 21;
  static constexpr int32_t CLASSIC_DPAD_UP = 5;
  static constexpr int32_t CLASSIC_DPAD_DOWN = 6;
  static constexpr int32_t CLASSIC_DPAD_LEFT = 7;
  static constexpr int32_t CLASSIC_DPAD_RIGHT = 8;
  static constexpr int32_t REMOTE_TILT_PITCH = 2;
  static constexpr int32_t REMOTE_TILT_ROLL = 3;
  // Pitch and roll trade places against the remote's pair: pitch is axis 2 there and 3 here, so
  // one set cannot stand in for the other.
  static constexpr int32_t NUNCHUK_TILT_PITCH = 3;
  static constexpr int32_t NUNCHUK_TILT_ROLL = 2;
  static constexpr int32_t REMOTE_NULL_AXIS = 4;
  static constexpr int32_t NUNCHUK_NULL_AXIS = 4;
  // Ids 28 to 35 are used by no other constant of the class. Their order of up, down, left, right
  // is the one makeStick is given.
  static constexpr int32_t LEFT_STICK_UP = 28;
  static constexpr int32_t LEFT_STICK_DOWN = 29;
  static constexpr int32_t LEFT_STICK_LEFT = 30;
  static constexpr int32_t LEFT_STICK_RIGHT = 31;
  static constexpr int32_t RIGHT_STICK_UP = 32;
  static constexpr int32_t RIGHT_STICK_DOWN = 33;
  static constexpr int32_t RIGHT_STICK_LEFT = 34;
  static constexpr int32_t RIGHT_STICK_RIGHT = 35;
  // 4 is also the number of both null axes and 5 that of two DPAD_UP constants, so the number
  // alone does not identify the input.
  static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
  static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
  // The remote's own pad has ids 22 to 25, where the nunchuk and classic names use 5 to 8.
  static constexpr int32_t REMOTE_DPAD_UP = 22;
  static constexpr int32_t REMOTE_DPAD_DOWN = 23;
  static constexpr int32_t REMOTE_DPAD_LEFT = 24;
  static constexpr int32_t REMOTE_DPAD_RIGHT = 25;
  static constexpr int32_t REMOTE_DPAD_X = 26;
  static constexpr int32_t REMOTE_DPAD_Y = 27;

  // These references hold the descriptors for the whole run; a reader before registration finds
  // them empty.
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> REMOTE_DPAD;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
