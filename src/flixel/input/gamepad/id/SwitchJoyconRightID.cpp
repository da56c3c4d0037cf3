/*
 * Registers the right Joy-Con's ids and its one stick with the runtime, under the left stick's
 * name, so a lookup for a right stick finds nothing in this class.
 */
#include "flixel/input/gamepad/id/SwitchJoyconRightID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // The same six numbers as for the left Joy-Con: axes 0 and 1, directions 22 to 25.
  SwitchJoyconRightID::LEFT_ANALOG_STICK = makeStick(0, 1, 22, 23, 24, 25);
  runtime::ClassBuilder<SwitchJoyconRightID> builder("flixel.input.gamepad.id.SwitchJoyconRightID");
  // Numbers differ from the Pro controller's for the same names: A is 6 here and 7 there, X is 7
  // here and 9 there. Take ids from the class of the model in use.
  static constexpr StaticID kIDs[] = {{"ZR", SwitchJoyconRightID::ZR},
                                      {"A", SwitchJoyconRightID::A},
                                      {"X", SwitchJoyconRightID::X},
                                      {"B", SwitchJoyconRightID::B},
                                      {"Y", SwitchJoyconRightID::Y},
                                      {"R", SwitchJoyconRightID::R},
                                      {"HOME", SwitchJoyconRightID::HOME},
                                      {"PLUS", SwitchJoyconRightID::PLUS},
                                      {"LEFT_STICK_CLICK", SwitchJoyconRightID::LEFT_STICK_CLICK},
                                      {"SL", SwitchJoyconRightID::SL},
                                      {"SR", SwitchJoyconRightID::SR},
                                      {"LEFT_STICK_UP", SwitchJoyconRightID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", SwitchJoyconRightID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", SwitchJoyconRightID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", SwitchJoyconRightID::LEFT_STICK_RIGHT}};
  // Each entry's value is published by address, so the table has to stay static.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return SwitchJoyconRightID::LEFT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
