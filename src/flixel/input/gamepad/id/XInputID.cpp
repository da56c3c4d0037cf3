/*
 * Creates the two XInput stick descriptors and registers them with the raw ids under the class's
 * runtime name. The descriptors are stored in the class's static references first, then the ids go
 * in as static fields from a table, and last come the getters that read the stored references. Ids
 * are registered by address and sticks by function, so the table has to outlive the registration
 * call.
 */
#include "flixel/input/gamepad/id/XInputID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // The arguments are x axis, y axis, then the up, down, left and right ids. The left stick takes
  // axes 0 and 1 with directions 21 to 24, the right one axes 2 and 3 with 25 to 28, so no id is
  // shared between the two.
  XInputID::LEFT_ANALOG_STICK = makeStick(0, 1, 21, 22, 23, 24);
  XInputID::RIGHT_ANALOG_STICK = makeStick(2, 3, 25, 26, 27, 28);
  runtime::ClassBuilder<XInputID> builder("flixel.input.gamepad.id.XInputID");
  // Each string is paired with its constant by hand, and a constant without a row is not
  // registered.
  static constexpr StaticID kIDs[] = {{"A", XInputID::A},
                                      {"B", XInputID::B},
                                      {"X", XInputID::X},
                                      {"Y", XInputID::Y},
                                      {"BACK", XInputID::BACK},
                                      {"GUIDE", XInputID::GUIDE},
                                      {"START", XInputID::START},
                                      {"LEFT_STICK_CLICK", XInputID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", XInputID::RIGHT_STICK_CLICK},
                                      {"LB", XInputID::LB},
                                      {"RB", XInputID::RB},
                                      {"DPAD_UP", XInputID::DPAD_UP},
                                      {"DPAD_DOWN", XInputID::DPAD_DOWN},
                                      {"DPAD_LEFT", XInputID::DPAD_LEFT},
                                      {"DPAD_RIGHT", XInputID::DPAD_RIGHT},
                                      {"LEFT_X", XInputID::LEFT_X},
                                      {"LEFT_Y", XInputID::LEFT_Y},
                                      {"RIGHT_X", XInputID::RIGHT_X},
                                      {"RIGHT_Y", XInputID::RIGHT_Y},
                                      {"LEFT_STICK_UP", XInputID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", XInputID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", XInputID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", XInputID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", XInputID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", XInputID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", XInputID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", XInputID::RIGHT_STICK_RIGHT},
                                      {"LEFT_TRIGGER", XInputID::LEFT_TRIGGER},
                                      {"RIGHT_TRIGGER", XInputID::RIGHT_TRIGGER}};
  // Looping by reference hands out the addresses of the static table's own elements, not of a
  // temporary copy.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The getter looks at the static reference when called, so it returns whatever descriptor the
  // class holds at that moment.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return XInputID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return XInputID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
