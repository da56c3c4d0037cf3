/*
 * Names the raw numbers for three setups of one device: the bare remote, the remote with a
 * nunchuk, and the classic controller. The name prefix tells the setups apart because the numbers
 * overlap, so a raw id has a meaning only once the attachment is known. For example, 8 is
 * REMOTE_ONE, NUNCHUK_ONE and CLASSIC_Y at once.
 */
#pragma once
// The raw ids of a Wii remote behind a Mayflash adapter, which numbers the
// remote's buttons its own way and has none for the classic 1 and 2.
// Its stick descriptors are made once, at start-up, and shared by every
// mapping of the model.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

namespace flixel::input::gamepad::id {

class MayflashWiiRemoteID : public runtime::Object {
  RUNTIME_OBJECT(MayflashWiiRemoteID)
 public:
  static constexpr int32_t REMOTE_ONE = 8;
  static constexpr int32_t REMOTE_TWO = 9;
  static constexpr int32_t REMOTE_A = 10;
  static constexpr int32_t REMOTE_B = 11;
  static constexpr int32_t REMOTE_MINUS = 12;
  static constexpr int32_t REMOTE_PLUS = 13;
  static constexpr int32_t REMOTE_HOME = 19;
  static constexpr int32_t NUNCHUK_Z = 14;
  static constexpr int32_t NUNCHUK_C = 15;
  static constexpr int32_t NUNCHUK_DPAD_UP = 4;
  static constexpr int32_t NUNCHUK_DPAD_DOWN = 5;
  static constexpr int32_t NUNCHUK_DPAD_LEFT = 6;
  static constexpr int32_t NUNCHUK_DPAD_RIGHT = 7;
  // From here to NUNCHUK_TWO the values equal their REMOTE_ twins, so a change to one set has to
  // be made in the other. The d-pad is the exception: 4 to 7 here, 22 to 25 for the bare remote.
  static constexpr int32_t NUNCHUK_MINUS = 12;
  static constexpr int32_t NUNCHUK_PLUS = 13;
  static constexpr int32_t NUNCHUK_HOME = 19;
  static constexpr int32_t NUNCHUK_A = 10;
  static constexpr int32_t NUNCHUK_B = 11;
  static constexpr int32_t NUNCHUK_ONE = 8;
  static constexpr int32_t NUNCHUK_TWO = 9;
  static constexpr int32_t CLASSIC_Y = 8;
  static constexpr int32_t CLASSIC_X = 9;
  static constexpr int32_t CLASSIC_B = 10;
  static constexpr int32_t CLASSIC_A = 11;
  static constexpr int32_t CLASSIC_L = 12;
  static constexpr int32_t CLASSIC_R = 13;
  static constexpr int32_t CLASSIC_ZL = 14;
  static constexpr int32_t CLASSIC_ZR = 15;
  static constexpr int32_t CLASSIC_SELECT = 16;
  static constexpr int32_t CLASSIC_START = 17;
  static constexpr int32_t CLASSIC_HOME = 19;
  // Both absent buttons share -1, which no other constant here uses, so the two can't be told
  // apart by id.
  static constexpr int32_t CLASSIC_ONE = -1;
  static constexpr int32_t CLASSIC_TWO = -1;
  static constexpr int32_t CLASSIC_DPAD_UP = 4;
  static constexpr int32_t CLASSIC_DPAD_DOWN = 5;
  static constexpr int32_t CLASSIC_DPAD_LEFT = 6;
  static constexpr int32_t CLASSIC_DPAD_RIGHT = 7;
  static constexpr int32_t NUNCHUK_POINTER_X = 2;
  static constexpr int32_t NUNCHUK_POINTER_Y = 3;
  static constexpr int32_t LEFT_STICK_UP = 26;
  static constexpr int32_t LEFT_STICK_DOWN = 27;
  static constexpr int32_t LEFT_STICK_LEFT = 28;
  static constexpr int32_t LEFT_STICK_RIGHT = 29;
  static constexpr int32_t RIGHT_STICK_UP = 30;
  static constexpr int32_t RIGHT_STICK_DOWN = 31;
  static constexpr int32_t RIGHT_STICK_LEFT = 32;
  static constexpr int32_t RIGHT_STICK_RIGHT = 33;
  static constexpr int32_t LEFT_TRIGGER_FAKE = 4;
  static constexpr int32_t RIGHT_TRIGGER_FAKE = 5;
  // Directions run up, down, left, right, the same order as the stick blocks at 26 and 30.
  static constexpr int32_t REMOTE_DPAD_UP = 22;
  static constexpr int32_t REMOTE_DPAD_DOWN = 23;
  static constexpr int32_t REMOTE_DPAD_LEFT = 24;
  static constexpr int32_t REMOTE_DPAD_RIGHT = 25;

  // A d-pad held in the same descriptor type as the two sticks. Being static inline, each of these
  // is one object for the whole program, however many files include the header.
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> REMOTE_DPAD;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> LEFT_ANALOG_STICK;
  static inline runtime::Ref<FlxTypedGamepadAnalogStick> RIGHT_ANALOG_STICK;
};

}  // namespace flixel::input::gamepad::id
