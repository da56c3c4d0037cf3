#include "flixel/input/gamepad/FlxGamepadInputID.h"

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

namespace {
struct Named {
  const char* name;
  int32_t id;
};
constexpr Named kIds[] = {{"ANY", FlxGamepadInputID::ANY},
                          {"NONE", FlxGamepadInputID::NONE},
                          {"A", FlxGamepadInputID::A},
                          {"B", FlxGamepadInputID::B},
                          {"X", FlxGamepadInputID::X},
                          {"Y", FlxGamepadInputID::Y},
                          {"START", FlxGamepadInputID::START},
                          {"LEFT_STICK_CLICK", FlxGamepadInputID::LEFT_STICK_CLICK},
                          {"DPAD_UP", FlxGamepadInputID::DPAD_UP},
                          {"DPAD_DOWN", FlxGamepadInputID::DPAD_DOWN},
                          {"DPAD_LEFT", FlxGamepadInputID::DPAD_LEFT},
                          {"DPAD_RIGHT", FlxGamepadInputID::DPAD_RIGHT},
                          {"LEFT_TRIGGER", FlxGamepadInputID::LEFT_TRIGGER},
                          {"RIGHT_TRIGGER", FlxGamepadInputID::RIGHT_TRIGGER},
                          {"LEFT_ANALOG_STICK", FlxGamepadInputID::LEFT_ANALOG_STICK},
                          {"RIGHT_ANALOG_STICK", FlxGamepadInputID::RIGHT_ANALOG_STICK},
                          {"DPAD", FlxGamepadInputID::DPAD},
                          {"POINTER_X", FlxGamepadInputID::POINTER_X},
                          {"POINTER_Y", FlxGamepadInputID::POINTER_Y},
                          {"LEFT_STICK_DIGITAL_UP", FlxGamepadInputID::LEFT_STICK_DIGITAL_UP},
                          {"LEFT_STICK_DIGITAL_RIGHT", FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT},
                          {"LEFT_STICK_DIGITAL_DOWN", FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN},
                          {"LEFT_STICK_DIGITAL_LEFT", FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT},
                          {"RIGHT_STICK_DIGITAL_UP", FlxGamepadInputID::RIGHT_STICK_DIGITAL_UP},
                          {"RIGHT_STICK_DIGITAL_RIGHT", FlxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT},
                          {"RIGHT_STICK_DIGITAL_DOWN", FlxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN},
                          {"RIGHT_STICK_DIGITAL_LEFT", FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT}};
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadInputID> builder("flixel.input.gamepad.FlxGamepadInputID");
  for (const auto& n : kIds) builder.staticField(n.name, &n.id);
}

}  // namespace flixel::input::gamepad
