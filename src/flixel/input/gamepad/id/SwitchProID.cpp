/*
 * Creates both stick descriptors of the Switch Pro controller, then registers the class so that
 * its ids and sticks can be reached by name. The ids in the table run from 4 to 29 without a gap.
 * Axes 0 to 3 are not published as fields; they appear just in the makeStick calls.
 */
#include "flixel/input/gamepad/id/SwitchProID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Each call gives two axes and then the up, down, left and right ids. The left stick uses 22 to
  // 25 and the right 26 to 29, so the ranges must stay apart for a direction id to name one stick.
  SwitchProID::LEFT_ANALOG_STICK = makeStick(0, 1, 22, 23, 24, 25);
  SwitchProID::RIGHT_ANALOG_STICK = makeStick(2, 3, 26, 27, 28, 29);
  runtime::ClassBuilder<SwitchProID> builder("flixel.input.gamepad.id.SwitchProID");
  // The text is the name the runtime sees and the constant supplies the number, so a new value in
  // the header is picked up here by itself. That does not hold for the literals in the makeStick
  // calls.
  static constexpr StaticID kIDs[] = {{"ZL", SwitchProID::ZL},
                                      {"ZR", SwitchProID::ZR},
                                      {"B", SwitchProID::B},
                                      {"A", SwitchProID::A},
                                      {"Y", SwitchProID::Y},
                                      {"X", SwitchProID::X},
                                      {"MINUS", SwitchProID::MINUS},
                                      {"HOME", SwitchProID::HOME},
                                      {"PLUS", SwitchProID::PLUS},
                                      {"LEFT_STICK_CLICK", SwitchProID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", SwitchProID::RIGHT_STICK_CLICK},
                                      {"L", SwitchProID::L},
                                      {"R", SwitchProID::R},
                                      {"DPAD_UP", SwitchProID::DPAD_UP},
                                      {"DPAD_DOWN", SwitchProID::DPAD_DOWN},
                                      {"DPAD_LEFT", SwitchProID::DPAD_LEFT},
                                      {"DPAD_RIGHT", SwitchProID::DPAD_RIGHT},
                                      {"CAPTURE", SwitchProID::CAPTURE},
                                      {"LEFT_STICK_UP", SwitchProID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", SwitchProID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", SwitchProID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", SwitchProID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", SwitchProID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", SwitchProID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", SwitchProID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", SwitchProID::RIGHT_STICK_RIGHT}};
  // A reference, not a copy: the address must lead to the static table, which lasts as long as the
  // program.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // Sticks are objects behind a Ref and don't fit the integer table, so each has its own getter
  // that reads the static when asked.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return SwitchProID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return SwitchProID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
