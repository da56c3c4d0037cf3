/*
 * Registers the left Joy-Con's ids and its single stick descriptor with the runtime. There is no
 * right stick, so just one descriptor is made and one getter published.
 */
#include "flixel/input/gamepad/id/SwitchJoyconLeftID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Axes 0 and 1, then up 22, down 23, left 24, right 25, equal to the LEFT_STICK_ constants;
  // CAPTURE takes 21, just below them.
  SwitchJoyconLeftID::LEFT_ANALOG_STICK = makeStick(0, 1, 22, 23, 24, 25);
  runtime::ClassBuilder<SwitchJoyconLeftID> builder("flixel.input.gamepad.id.SwitchJoyconLeftID");
  static constexpr StaticID kIDs[] = {{"ZL", SwitchJoyconLeftID::ZL},
                                      {"DOWN", SwitchJoyconLeftID::DOWN},
                                      {"RIGHT", SwitchJoyconLeftID::RIGHT},
                                      {"LEFT", SwitchJoyconLeftID::LEFT},
                                      {"UP", SwitchJoyconLeftID::UP},
                                      {"L", SwitchJoyconLeftID::L},
                                      {"MINUS", SwitchJoyconLeftID::MINUS},
                                      {"LEFT_STICK_CLICK", SwitchJoyconLeftID::LEFT_STICK_CLICK},
                                      {"SL", SwitchJoyconLeftID::SL},
                                      {"SR", SwitchJoyconLeftID::SR},
                                      {"CAPTURE", SwitchJoyconLeftID::CAPTURE},
                                      {"LEFT_STICK_UP", SwitchJoyconLeftID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", SwitchJoyconLeftID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", SwitchJoyconLeftID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", SwitchJoyconLeftID::LEFT_STICK_RIGHT}};
  // Taken by reference so that each address points into the static table and not at a loop copy.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // Returns a plain pointer; the static Ref goes on holding the descriptor.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return SwitchJoyconLeftID::LEFT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
