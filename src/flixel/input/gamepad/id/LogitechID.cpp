/*
 * Publishes the Logitech raw ids to the runtime and builds the two shared stick descriptors. The
 * ids go out as static fields backed by a table, the sticks as read-through properties.
 */
#include "flixel/input/gamepad/id/LogitechID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // The arguments are the x and y axes, then the up, down, left and right ids. 24 to 27 repeat
  // LEFT_STICK_UP to LEFT_STICK_RIGHT from the header, and 28 to 31 the right stick's, so a change
  // to those constants must be made here as well. Axes 0 to 3 have the same numbers as the buttons
  // ONE to FOUR; only their place as x or y marks them as axes.
  LogitechID::LEFT_ANALOG_STICK = makeStick(0, 1, 24, 25, 26, 27);
  LogitechID::RIGHT_ANALOG_STICK = makeStick(2, 3, 28, 29, 30, 31);
  runtime::ClassBuilder<LogitechID> builder("flixel.input.gamepad.id.LogitechID");
  // Static, because the loop below hands out the addresses of its values, which must outlive this
  // function.
  static constexpr StaticID kIDs[] = {{"ONE", LogitechID::ONE},
                                      {"TWO", LogitechID::TWO},
                                      {"THREE", LogitechID::THREE},
                                      {"FOUR", LogitechID::FOUR},
                                      {"FIVE", LogitechID::FIVE},
                                      {"SIX", LogitechID::SIX},
                                      {"SEVEN", LogitechID::SEVEN},
                                      {"EIGHT", LogitechID::EIGHT},
                                      {"NINE", LogitechID::NINE},
                                      {"TEN", LogitechID::TEN},
                                      {"LEFT_STICK_CLICK", LogitechID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", LogitechID::RIGHT_STICK_CLICK},
                                      {"DPAD_UP", LogitechID::DPAD_UP},
                                      {"DPAD_DOWN", LogitechID::DPAD_DOWN},
                                      {"DPAD_LEFT", LogitechID::DPAD_LEFT},
                                      {"DPAD_RIGHT", LogitechID::DPAD_RIGHT},
                                      {"LOGITECH", LogitechID::LOGITECH},
                                      {"LEFT_STICK_UP", LogitechID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", LogitechID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", LogitechID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", LogitechID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", LogitechID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", LogitechID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", LogitechID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", LogitechID::RIGHT_STICK_RIGHT}};
  // By reference on purpose: a copy would give the address of a loop variable that is gone after
  // each turn.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The getter reads the reference at each call, so it returns the descriptor held at that time.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return LogitechID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return LogitechID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
