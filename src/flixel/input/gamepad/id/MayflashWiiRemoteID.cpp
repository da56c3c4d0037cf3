/*
 * Publishes the raw ids of the Mayflash Wii adapter to the runtime, with three stick descriptors
 * where two of them read the same pair of axes. The ids become static fields taken from one table,
 * and the descriptors become properties. The name prefixes REMOTE, NUNCHUK and CLASSIC keep apart
 * the sets of buttons that share this one class.
 */
#include "flixel/input/gamepad/id/MayflashWiiRemoteID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

// The descriptors are built ahead of the properties that return them. Each of the three has its
// own run of four direction ids, 22 to 25, 26 to 29 and 30 to 33, so no direction of one can be
// taken for a direction of another.
RUNTIME_REGISTER() {
  // Reads axes 0 and 1, the same as LEFT_ANALOG_STICK, but with the mode ONLY_DIGITAL in place of
  // the descriptor's default BOTH. The threshold of 0.5 equals the descriptor's default and is
  // written out only because the mode comes after it in the argument list.
  MayflashWiiRemoteID::REMOTE_DPAD =
      makeStick(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL);
  // The same axes as REMOTE_DPAD under other direction ids: up is 26 here and 22 there. The ids
  // must stay distinct, or a caller could not tell a stick direction from the remote's pad.
  MayflashWiiRemoteID::LEFT_ANALOG_STICK = makeStick(0, 1, 26, 27, 28, 29);
  // The one descriptor here with axes of its own, 2 and 3; its ids run up 30, down 31, left 32,
  // right 33.
  MayflashWiiRemoteID::RIGHT_ANALOG_STICK = makeStick(2, 3, 30, 31, 32, 33);
  runtime::ClassBuilder<MayflashWiiRemoteID> builder("flixel.input.gamepad.id.MayflashWiiRemoteID");
  // The prefixes are part of the public names and are needed for uniqueness: ONE, TWO, A, B and
  // HOME each occur under all three, and without a prefix they would collide as fields of one
  // class. The directions of REMOTE_DPAD are listed at the end, apart from the other REMOTE rows.
  // The table is static so that its values keep their addresses after this function returns.
  static constexpr StaticID kIDs[] = {{"REMOTE_ONE", MayflashWiiRemoteID::REMOTE_ONE},
                                      {"REMOTE_TWO", MayflashWiiRemoteID::REMOTE_TWO},
                                      {"REMOTE_A", MayflashWiiRemoteID::REMOTE_A},
                                      {"REMOTE_B", MayflashWiiRemoteID::REMOTE_B},
                                      {"REMOTE_MINUS", MayflashWiiRemoteID::REMOTE_MINUS},
                                      {"REMOTE_PLUS", MayflashWiiRemoteID::REMOTE_PLUS},
                                      {"REMOTE_HOME", MayflashWiiRemoteID::REMOTE_HOME},
                                      {"NUNCHUK_Z", MayflashWiiRemoteID::NUNCHUK_Z},
                                      {"NUNCHUK_C", MayflashWiiRemoteID::NUNCHUK_C},
                                      {"NUNCHUK_DPAD_UP", MayflashWiiRemoteID::NUNCHUK_DPAD_UP},
                                      {"NUNCHUK_DPAD_DOWN", MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN},
                                      {"NUNCHUK_DPAD_LEFT", MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT},
                                      {"NUNCHUK_DPAD_RIGHT", MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT},
                                      {"NUNCHUK_MINUS", MayflashWiiRemoteID::NUNCHUK_MINUS},
                                      {"NUNCHUK_PLUS", MayflashWiiRemoteID::NUNCHUK_PLUS},
                                      {"NUNCHUK_HOME", MayflashWiiRemoteID::NUNCHUK_HOME},
                                      {"NUNCHUK_A", MayflashWiiRemoteID::NUNCHUK_A},
                                      {"NUNCHUK_B", MayflashWiiRemoteID::NUNCHUK_B},
                                      {"NUNCHUK_ONE", MayflashWiiRemoteID::NUNCHUK_ONE},
                                      {"NUNCHUK_TWO", MayflashWiiRemoteID::NUNCHUK_TWO},
                                      {"CLASSIC_Y", MayflashWiiRemoteID::CLASSIC_Y},
                                      {"CLASSIC_X", MayflashWiiRemoteID::CLASSIC_X},
                                      {"CLASSIC_B", MayflashWiiRemoteID::CLASSIC_B},
                                      {"CLASSIC_A", MayflashWiiRemoteID::CLASSIC_A},
                                      {"CLASSIC_L", MayflashWiiRemoteID::CLASSIC_L},
                                      {"CLASSIC_R", MayflashWiiRemoteID::CLASSIC_R},
                                      {"CLASSIC_ZL", MayflashWiiRemoteID::CLASSIC_ZL},
                                      {"CLASSIC_ZR", MayflashWiiRemoteID::CLASSIC_ZR},
                                      {"CLASSIC_SELECT", MayflashWiiRemoteID::CLASSIC_SELECT},
                                      {"CLASSIC_START", MayflashWiiRemoteID::CLASSIC_START},
                                      {"CLASSIC_HOME", MayflashWiiRemoteID::CLASSIC_HOME},
                                      {"CLASSIC_ONE", MayflashWiiRemoteID::CLASSIC_ONE},
                                      {"CLASSIC_TWO", MayflashWiiRemoteID::CLASSIC_TWO},
                                      {"CLASSIC_DPAD_UP", MayflashWiiRemoteID::CLASSIC_DPAD_UP},
                                      {"CLASSIC_DPAD_DOWN", MayflashWiiRemoteID::CLASSIC_DPAD_DOWN},
                                      {"CLASSIC_DPAD_LEFT", MayflashWiiRemoteID::CLASSIC_DPAD_LEFT},
                                      {"CLASSIC_DPAD_RIGHT", MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT},
                                      {"NUNCHUK_POINTER_X", MayflashWiiRemoteID::NUNCHUK_POINTER_X},
                                      {"NUNCHUK_POINTER_Y", MayflashWiiRemoteID::NUNCHUK_POINTER_Y},
                                      {"LEFT_STICK_UP", MayflashWiiRemoteID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", MayflashWiiRemoteID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", MayflashWiiRemoteID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", MayflashWiiRemoteID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", MayflashWiiRemoteID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", MayflashWiiRemoteID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", MayflashWiiRemoteID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", MayflashWiiRemoteID::RIGHT_STICK_RIGHT},
                                      {"LEFT_TRIGGER_FAKE", MayflashWiiRemoteID::LEFT_TRIGGER_FAKE},
                                      {"RIGHT_TRIGGER_FAKE", MayflashWiiRemoteID::RIGHT_TRIGGER_FAKE},
                                      {"REMOTE_DPAD_UP", MayflashWiiRemoteID::REMOTE_DPAD_UP},
                                      {"REMOTE_DPAD_DOWN", MayflashWiiRemoteID::REMOTE_DPAD_DOWN},
                                      {"REMOTE_DPAD_LEFT", MayflashWiiRemoteID::REMOTE_DPAD_LEFT},
                                      {"REMOTE_DPAD_RIGHT", MayflashWiiRemoteID::REMOTE_DPAD_RIGHT}};
  // Binds each name to the value inside the table; taking the entry by copy would pass the address
  // of a short-lived local.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The sticks are references to objects, not integers, so they cannot go in the id table and get
  // a getter each. The getter hands out the shared descriptor itself, so a change made through it
  // is seen by every holder of that descriptor.
  builder.staticProperty(
      "REMOTE_DPAD", +[] { return MayflashWiiRemoteID::REMOTE_DPAD.get(); });
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return MayflashWiiRemoteID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return MayflashWiiRemoteID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
