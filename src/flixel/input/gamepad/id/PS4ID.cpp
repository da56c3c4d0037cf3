/*
 * Sets up the PS4 id class at start-up: two shared stick descriptors, then a runtime class entry
 * that exposes the ids by name. Unlike the stick objects, the ids are compile-time constants, so
 * they go through a table of names and values. The four stick axes are in that table as well, next
 * to the buttons.
 */
#include "flixel/input/gamepad/id/PS4ID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Axes 0 and 1 are LEFT_X and LEFT_Y, and 22 to 25 are LEFT_STICK_UP, DOWN, LEFT and RIGHT. The
  // literals repeat the header's values, so renumbering there must be carried over to these two
  // calls.
  PS4ID::LEFT_ANALOG_STICK = makeStick(0, 1, 22, 23, 24, 25);
  PS4ID::RIGHT_ANALOG_STICK = makeStick(2, 3, 26, 27, 28, 29);
  runtime::ClassBuilder<PS4ID> builder("flixel.input.gamepad.id.PS4ID");
  // Static storage keeps the values alive after registration has finished, which the addresses
  // handed out below depend on.
  static constexpr StaticID kIDs[] = {{"X", PS4ID::X},
                                      {"CIRCLE", PS4ID::CIRCLE},
                                      {"SQUARE", PS4ID::SQUARE},
                                      {"TRIANGLE", PS4ID::TRIANGLE},
                                      {"PS", PS4ID::PS},
                                      {"OPTIONS", PS4ID::OPTIONS},
                                      {"LEFT_STICK_CLICK", PS4ID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", PS4ID::RIGHT_STICK_CLICK},
                                      {"L1", PS4ID::L1},
                                      {"R1", PS4ID::R1},
                                      {"SHARE", PS4ID::SHARE},
                                      {"LEFT_X", PS4ID::LEFT_X},
                                      {"LEFT_Y", PS4ID::LEFT_Y},
                                      {"RIGHT_X", PS4ID::RIGHT_X},
                                      {"RIGHT_Y", PS4ID::RIGHT_Y},
                                      {"LEFT_STICK_UP", PS4ID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", PS4ID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", PS4ID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", PS4ID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", PS4ID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", PS4ID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", PS4ID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", PS4ID::RIGHT_STICK_RIGHT},
                                      {"TOUCHPAD_CLICK", PS4ID::TOUCHPAD_CLICK},
                                      {"L2", PS4ID::L2},
                                      {"R2", PS4ID::R2},
                                      {"DPAD_UP", PS4ID::DPAD_UP},
                                      {"DPAD_DOWN", PS4ID::DPAD_DOWN},
                                      {"DPAD_LEFT", PS4ID::DPAD_LEFT},
                                      {"DPAD_RIGHT", PS4ID::DPAD_RIGHT}};
  // Binds to the table entry itself, not a copy, so the address does not end with the loop step.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The unary plus turns the lambda into a plain function pointer, which works because it captures
  // nothing: the descriptor is a static member.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return PS4ID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return PS4ID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
