/*
 * Publishes the MFi raw ids to the runtime by name and builds the model's two stick descriptors,
 * which are exposed as properties beside the id fields.
 */
#include "flixel/input/gamepad/id/MFiID.h"

#include "flixel/input/gamepad/id/StickDescriptor.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

RUNTIME_REGISTER() {
  // Axes 0 and 1 with direction ids 21 to 24 in the order up, down, left, right; the right stick
  // follows with axes 2 and 3 and ids 25 to 28. The two runs do not overlap, so a direction id
  // tells which stick was pushed.
  MFiID::LEFT_ANALOG_STICK = makeStick(0, 1, 21, 22, 23, 24);
  MFiID::RIGHT_ANALOG_STICK = makeStick(2, 3, 25, 26, 27, 28);
  runtime::ClassBuilder<MFiID> builder("flixel.input.gamepad.id.MFiID");
  // Each row pairs a public name with its constant. A constant left out of the table still works
  // in C++ but cannot be found by name through this class. Static storage keeps the values at a
  // fixed address after registration ends.
  static constexpr StaticID kIDs[] = {{"LEFT_TRIGGER", MFiID::LEFT_TRIGGER},
                                      {"RIGHT_TRIGGER", MFiID::RIGHT_TRIGGER},
                                      {"A", MFiID::A},
                                      {"B", MFiID::B},
                                      {"X", MFiID::X},
                                      {"Y", MFiID::Y},
                                      {"LB", MFiID::LB},
                                      {"RB", MFiID::RB},
                                      {"BACK", MFiID::BACK},
                                      {"GUIDE", MFiID::GUIDE},
                                      {"START", MFiID::START},
                                      {"LEFT_STICK_CLICK", MFiID::LEFT_STICK_CLICK},
                                      {"RIGHT_STICK_CLICK", MFiID::RIGHT_STICK_CLICK},
                                      {"DPAD_UP", MFiID::DPAD_UP},
                                      {"DPAD_DOWN", MFiID::DPAD_DOWN},
                                      {"DPAD_LEFT", MFiID::DPAD_LEFT},
                                      {"DPAD_RIGHT", MFiID::DPAD_RIGHT},
                                      {"LEFT_STICK_UP", MFiID::LEFT_STICK_UP},
                                      {"LEFT_STICK_DOWN", MFiID::LEFT_STICK_DOWN},
                                      {"LEFT_STICK_LEFT", MFiID::LEFT_STICK_LEFT},
                                      {"LEFT_STICK_RIGHT", MFiID::LEFT_STICK_RIGHT},
                                      {"RIGHT_STICK_UP", MFiID::RIGHT_STICK_UP},
                                      {"RIGHT_STICK_DOWN", MFiID::RIGHT_STICK_DOWN},
                                      {"RIGHT_STICK_LEFT", MFiID::RIGHT_STICK_LEFT},
                                      {"RIGHT_STICK_RIGHT", MFiID::RIGHT_STICK_RIGHT}};
  // The address passed is that of the table's own value, which is why the entry is taken by
  // reference and not copied.
  for (const auto& entry : kIDs) builder.staticField(entry.name, &entry.value);
  // The plus sign turns the lambda into a plain function pointer, which works because it captures
  // nothing.
  builder.staticProperty(
      "LEFT_ANALOG_STICK", +[] { return MFiID::LEFT_ANALOG_STICK.get(); });
  builder.staticProperty(
      "RIGHT_ANALOG_STICK", +[] { return MFiID::RIGHT_ANALOG_STICK.get(); });
}

}  // namespace flixel::input::gamepad::id
