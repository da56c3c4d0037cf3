/*
 * Builds the Vita's two stick descriptors and registers its ids with the runtime, so that they can
 * be looked up by name. The sticks come first, then the integer table, then the getters that hand
 * out the sticks.
 */
#include "flixel/input/gamepad/id/PSVitaID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Direction ids start at 21 here, one lower than on the PS4, so these calls can't be copied
  // between the two models. 21 to 24 are the left stick's up, down, left and right, 25 to 28 the
  // right stick's.
  PSVitaID::LEFT_ANALOG_STICK = makeStick(0, 1, 21, 22, 23, 24);
  PSVitaID::RIGHT_ANALOG_STICK = makeStick(2, 3, 25, 26, 27, 28);
  runtime::ClassBuilder<PSVitaID> builder("flixel.input.gamepad.id.PSVitaID");
  static constexpr StaticID kIDs[] = {{"X", PSVitaID::X},
                                      {"CIRCLE", PSVitaID::CIRCLE},
                                      {"SQUARE", PSVitaID::SQUARE},
                                      {"TRIANGLE", PSVitaID::TRIANGLE},
                                      {"SELECT", PSVitaID::SELECT},
                                      {"START", PSVitaID::START},
                                      {"L", PSVitaID::L},
                                      {"R", PSVitaID::R},
                                      {"DPAD_UP", PSVitaID::DPAD_UP},
                                      {"DPAD_DOWN", PSVitaID::DPAD_DOWN},
                                      {"DPAD_LEFT", PSVitaID::DPAD_LEFT},
                                      {"DPAD_RIGHT", PSVitaID::DPAD_RIGHT},
                                      {"LEFT_STICK_UP", PSVitaID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", PSVitaID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", PSVitaID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", PSVitaID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", PSVitaID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", PSVitaID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", PSVitaID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", PSVitaID::RIGHT_STICK_RIGHT}};
  // The field is given the address of the value inside the static table, which outlives this
  // block.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The getter looks at the static on each call, so it returns the descriptor held at that moment,
  // not one captured at registration.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return PSVitaID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return PSVitaID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
