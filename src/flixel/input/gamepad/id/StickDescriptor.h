#pragma once
// What the raw-id classes share: a stick descriptor from its axes and
// direction buttons, and one registered static id.

#include <cstdint>

#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::id {

struct StaticID {
  const char* name;
  int32_t value;
};

// Through the settings record, as a script would build it.
inline runtime::Ref<FlxTypedGamepadAnalogStick> makeStick(int32_t x, int32_t y, int32_t up, int32_t down,
                                                          int32_t left, int32_t right) {
  using runtime::Symbol;
  return runtime::make<FlxTypedGamepadAnalogStick>(
      x, y,
      runtime::Dynamic(runtime::makeAnon(
          {{Symbol("up"), up}, {Symbol("down"), down}, {Symbol("left"), left}, {Symbol("right"), right}})));
}

inline runtime::Ref<FlxTypedGamepadAnalogStick> makeStick(int32_t x, int32_t y, int32_t up, int32_t down,
                                                          int32_t left, int32_t right, double threshold,
                                                          FlxAnalogToDigitalMode mode) {
  auto stick = makeStick(x, y, up, down, left, right);
  stick->digitalThreshold = threshold;
  stick->mode = mode;
  return stick;
}

}  // namespace flixel::input::gamepad::id
