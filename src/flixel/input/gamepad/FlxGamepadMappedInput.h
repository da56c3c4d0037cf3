#pragma once
// One physical input of one pad model, in that model's own raw numbering
// (UNKNOWN carries the gamepad input id itself). Every constructor takes the
// id as its one argument.

#include <cstdint>

#include "flixel/input/gamepad/FlxGamepadModel.h"
#include "runtime/Enum.h"

namespace flixel::input::gamepad {

struct FlxGamepadMappedInput {
  enum Tag : int {
    LOGITECH,
    MAYFLASH_WII,
    MFI,
    OUYA,
    PS4,
    PS_VITA,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    SWITCH_PRO,
    WII,
    X_INPUT,
    UNKNOWN
  };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, int32_t id);
};

class FlxGamepadMappedInputTools : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadMappedInputTools)
 public:
  // The model of the input's constructor; its argument is not looked at.
  // UNKNOWN for anything that is not a mapped input.
  static FlxGamepadModel toModel(const runtime::EnumValue* input);
};

}  // namespace flixel::input::gamepad
