/*
 * Builds the shared stick descriptors of the Wii remote and publishes them, with the raw ids, to
 * the runtime under the class's registered name. One registration block does all the work: it
 * fills the class's static references, registers a table of name and number pairs as static
 * fields, and adds a getter for each descriptor. The stick calls repeat some of the class's
 * constants as literals, so the two have to be changed together.
 */
#include "flixel/input/gamepad/id/WiiRemoteID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

// The descriptors are assigned before the properties that return them are registered. A constant
// added to the class gets no registered name until it also has a row in the table, and a new
// descriptor needs both an assignment and a property.
RUNTIME_REGISTER() {
  // The arguments run x axis, y axis, then the up, down, left and right ids: 22 to 25 are
  // REMOTE_DPAD_UP, REMOTE_DPAD_DOWN, REMOTE_DPAD_LEFT and REMOTE_DPAD_RIGHT. REMOTE_DPAD_X and
  // REMOTE_DPAD_Y, 26 and 27, are not passed.
  WiiRemoteID::REMOTE_DPAD = makeStick(0, 1, 22, 23, 24, 25, 0.5, FlxAnalogToDigitalMode::ONLY_DIGITAL);
  // Shares axes 0 and 1 with the descriptor above but has its own direction ids 28 to 31, so a
  // direction id tells the two apart while an axis id does not.
  WiiRemoteID::LEFT_ANALOG_STICK = makeStick(0, 1, 28, 29, 30, 31);
  // Axes 2 and 3 are also the numbers of the tilt constants; the direction ids 32 to 35 follow on
  // from the left stick's without overlap.
  WiiRemoteID::RIGHT_ANALOG_STICK = makeStick(2, 3, 32, 33, 34, 35);
  runtime::ClassBuilder<WiiRemoteID> builder("flixel.input.gamepad.id.WiiRemoteID");
  // Static storage keeps the table's values at valid addresses after this function returns, and
  // the loop below hands those addresses out. Rows may share a number, as REMOTE_ONE, NUNCHUK_A
  // and CLASSIC_A do with 9, because the name is what sets them apart.
  static constexpr StaticID kIDs[] = {{"REMOTE_ONE", WiiRemoteID::REMOTE_ONE},
                                      {"REMOTE_TWO", WiiRemoteID::REMOTE_TWO},
                                      {"REMOTE_A", WiiRemoteID::REMOTE_A},
                                      {"REMOTE_B", WiiRemoteID::REMOTE_B},
                                      {"REMOTE_PLUS", WiiRemoteID::REMOTE_PLUS},
                                      {"REMOTE_MINUS", WiiRemoteID::REMOTE_MINUS},
                                      {"REMOTE_HOME", WiiRemoteID::REMOTE_HOME},
                                      {"NUNCHUK_A", WiiRemoteID::NUNCHUK_A},
                                      {"NUNCHUK_B", WiiRemoteID::NUNCHUK_B},
                                      {"NUNCHUK_C", WiiRemoteID::NUNCHUK_C},
                                      {"NUNCHUK_Z", WiiRemoteID::NUNCHUK_Z},
                                      {"NUNCHUK_ONE", WiiRemoteID::NUNCHUK_ONE},
                                      {"NUNCHUK_TWO", WiiRemoteID::NUNCHUK_TWO},
                                      {"NUNCHUK_PLUS", WiiRemoteID::NUNCHUK_PLUS},
                                      {"NUNCHUK_MINUS", WiiRemoteID::NUNCHUK_MINUS},
                                      {"NUNCHUK_HOME", WiiRemoteID::NUNCHUK_HOME},
                                      {"NUNCHUK_DPAD_UP", WiiRemoteID::NUNCHUK_DPAD_UP},
                                      {"NUNCHUK_DPAD_DOWN", WiiRemoteID::NUNCHUK_DPAD_DOWN},
                                      {"NUNCHUK_DPAD_LEFT", WiiRemoteID::NUNCHUK_DPAD_LEFT},
                                      {"NUNCHUK_DPAD_RIGHT", WiiRemoteID::NUNCHUK_DPAD_RIGHT},
                                      {"CLASSIC_A", WiiRemoteID::CLASSIC_A},
                                      {"CLASSIC_B", WiiRemoteID::CLASSIC_B},
                                      {"CLASSIC_Y", WiiRemoteID::CLASSIC_Y},
                                      {"CLASSIC_X", WiiRemoteID::CLASSIC_X},
                                      {"CLASSIC_L", WiiRemoteID::CLASSIC_L},
                                      {"CLASSIC_R", WiiRemoteID::CLASSIC_R},
                                      {"CLASSIC_ZL", WiiRemoteID::CLASSIC_ZL},
                                      {"CLASSIC_ZR", WiiRemoteID::CLASSIC_ZR},
                                      {"CLASSIC_START", WiiRemoteID::CLASSIC_START},
                                      {"CLASSIC_SELECT", WiiRemoteID::CLASSIC_SELECT},
                                      {"CLASSIC_HOME", WiiRemoteID::CLASSIC_HOME},
                                      {"CLASSIC_ONE", WiiRemoteID::CLASSIC_ONE},
                                      {"CLASSIC_TWO", WiiRemoteID::CLASSIC_TWO},
                                      {"CLASSIC_DPAD_UP", WiiRemoteID::CLASSIC_DPAD_UP},
                                      {"CLASSIC_DPAD_DOWN", WiiRemoteID::CLASSIC_DPAD_DOWN},
                                      {"CLASSIC_DPAD_LEFT", WiiRemoteID::CLASSIC_DPAD_LEFT},
                                      {"CLASSIC_DPAD_RIGHT", WiiRemoteID::CLASSIC_DPAD_RIGHT},
                                      {"REMOTE_TILT_PITCH", WiiRemoteID::REMOTE_TILT_PITCH},
                                      {"REMOTE_TILT_ROLL", WiiRemoteID::REMOTE_TILT_ROLL},
                                      {"NUNCHUK_TILT_PITCH", WiiRemoteID::NUNCHUK_TILT_PITCH},
                                      {"NUNCHUK_TILT_ROLL", WiiRemoteID::NUNCHUK_TILT_ROLL},
                                      {"REMOTE_NULL_AXIS", WiiRemoteID::REMOTE_NULL_AXIS},
                                      {"NUNCHUK_NULL_AXIS", WiiRemoteID::NUNCHUK_NULL_AXIS},
                                      {"LEFT_STICK_UP", WiiRemoteID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", WiiRemoteID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", WiiRemoteID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", WiiRemoteID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", WiiRemoteID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", WiiRemoteID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", WiiRemoteID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", WiiRemoteID::RIGHT_STICK_RIGHT},
                                      {"LEFT_TRIGGER_FAKE", WiiRemoteID::LEFT_TRIGGER_FAKE},
                                      {"RIGHT_TRIGGER_FAKE", WiiRemoteID::RIGHT_TRIGGER_FAKE},
                                      {"REMOTE_DPAD_UP", WiiRemoteID::REMOTE_DPAD_UP},
                                      {"REMOTE_DPAD_DOWN", WiiRemoteID::REMOTE_DPAD_DOWN},
                                      {"REMOTE_DPAD_LEFT", WiiRemoteID::REMOTE_DPAD_LEFT},
                                      {"REMOTE_DPAD_RIGHT", WiiRemoteID::REMOTE_DPAD_RIGHT},
                                      {"REMOTE_DPAD_X", WiiRemoteID::REMOTE_DPAD_X},
                                      {"REMOTE_DPAD_Y", WiiRemoteID::REMOTE_DPAD_Y}};
  // The entry is taken by reference so that the address is that of the table's element; a copy
  // would give the address of the loop variable, which ends with each pass.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The unary plus turns the captureless lambda into a plain function pointer. It reads the static
  // reference at each call and returns a bare pointer, while the class keeps its own reference.
  builder.staticProperty(
      "REMOTE_DPAD", +[] { return WiiRemoteID::REMOTE_DPAD.get(); });
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return WiiRemoteID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return WiiRemoteID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
