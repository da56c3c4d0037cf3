/*
 * Ties a raw id to the pad model it belongs to, as a runtime enum value. Tag, the registered
 * constructor names and the model table are matched by position, so a new entry must go in the
 * same place in all three.
 */
#include "flixel/input/gamepad/FlxGamepadMappedInput.h"

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::input::gamepad {

const runtime::EnumInfo& FlxGamepadMappedInput::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.input.gamepad.FlxGamepadMappedInput");
    // Filled only when the registry's enum is still empty, so the constructors are not added
    // twice.
    if (e->constructors().empty())
      for (const char* name :
           {"LOGITECH", "MAYFLASH_WII", "MFI", "OUYA", "PS4", "PS_VITA", "SWITCH_JOYCON_LEFT",
            "SWITCH_JOYCON_RIGHT", "SWITCH_PRO", "WII", "X_INPUT", "UNKNOWN"})
        e->addConstructor(runtime::Symbol(name), 1);
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> FlxGamepadMappedInput::of(Tag tag, int32_t id) {
  runtime::Dynamic arg(id);
  return info().createByIndex(tag, runtime::Args(&arg, 1));
}

FlxGamepadModel FlxGamepadMappedInputTools::toModel(const runtime::EnumValue* input) {
  using M = FlxGamepadModel;
  // In Tag order, which differs from FlxGamepadModel's: X_INPUT is tag 10 but XINPUT is model 5,
  // so a cast would not do.
  static constexpr M kModels[] = {
      M::LOGITECH,           M::MAYFLASH_WII_REMOTE, M::MFI,        M::OUYA,       M::PS4,    M::PSVITA,
      M::SWITCH_JOYCON_LEFT, M::SWITCH_JOYCON_RIGHT, M::SWITCH_PRO, M::WII_REMOTE, M::XINPUT, M::UNKNOWN};
  if (!input || input->enumInfo() != &FlxGamepadMappedInput::info()) return M::UNKNOWN;
  return kModels[input->index()];
}

RUNTIME_REGISTER() {
  // Defines the enum at registration instead of at its first use.
  FlxGamepadMappedInput::info();
  runtime::ClassBuilder<FlxGamepadMappedInputTools>(
      "flixel.input.gamepad._FlxGamepadMappedInput.FlxGamepadMappedInputTools")
      .staticMethod("toModel", &FlxGamepadMappedInputTools::toModel);
}

}  // namespace flixel::input::gamepad
