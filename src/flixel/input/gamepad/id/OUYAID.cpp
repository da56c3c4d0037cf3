/*
 * Makes the two OUYA stick descriptors and registers the class with the runtime under its dotted
 * name. Integer ids are published as static fields from a table, the sticks as properties with
 * getters.
 */
#include "flixel/input/gamepad/id/OUYAID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Arguments are x axis, y axis, then up, down, left, right. All are plain int32_t, so a swapped
  // pair still compiles. 23 to 26 must match LEFT_STICK_UP to LEFT_STICK_RIGHT in the header, and
  // 27 to 30 the right stick's constants.
  OUYAID::LEFT_ANALOG_STICK = makeStick(0, 1, 23, 24, 25, 26);
  OUYAID::RIGHT_ANALOG_STICK = makeStick(2, 3, 27, 28, 29, 30);
  runtime::ClassBuilder<OUYAID> builder("flixel.input.gamepad.id.OUYAID");
  // Names are written out by hand, so a constant added or renamed in the header has to be changed
  // here too.
  static constexpr StaticID kIDs[] = {{"O", OUYAID::O},
                                      {"U", OUYAID::U},
                                      {"Y", OUYAID::Y},
                                      {"A", OUYAID::A},
                                      {"LB", OUYAID::LB},
                                      {"RB", OUYAID::RB},
                                      {"LEFT_STICK_CLICK", OUYAID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", OUYAID::RIGHT_STICK_CLICK},
                                      {"HOME", OUYAID::HOME},
                                      {"LEFT_TRIGGER", OUYAID::LEFT_TRIGGER},
                                      {"RIGHT_TRIGGER", OUYAID::RIGHT_TRIGGER},
                                      {"DPAD_LEFT", OUYAID::DPAD_LEFT},
                                      {"DPAD_RIGHT", OUYAID::DPAD_RIGHT},
                                      {"DPAD_DOWN", OUYAID::DPAD_DOWN},
                                      {"DPAD_UP", OUYAID::DPAD_UP},
                                      {"LEFT_STICK_UP", OUYAID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", OUYAID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", OUYAID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", OUYAID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", OUYAID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", OUYAID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", OUYAID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", OUYAID::RIGHT_STICK_RIGHT}};
  // Looping by reference matters: the address passed on points into the static table and stays
  // valid after this block, while that of a loop copy would not.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // StaticID holds only an int32_t, so a stick needs a getter. It reads the static when called and
  // returns a plain pointer, with the Ref still holding the object.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return OUYAID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return OUYAID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
