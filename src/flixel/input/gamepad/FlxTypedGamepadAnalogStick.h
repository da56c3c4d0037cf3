#pragma once
// One analog stick of a pad model: its two raw axes and the raw ids of the
// virtual buttons its four directions press when it is used as a digital pad.
// Data only; the pad model's raw-id class makes its descriptors once.

#include <cstdint>
#include <string>

#include "flixel/input/gamepad/FlxAnalogToDigitalMode.h"
#include "runtime/Dynamic.h"

namespace flixel::input::gamepad {

class FlxTypedGamepadAnalogStick : public runtime::Object {
  RUNTIME_OBJECT(FlxTypedGamepadAnalogStick)
 public:
  // `settings` may carry "up", "down", "left", "right", "threshold" and
  // "mode"; a field that is missing or null keeps its default.
  void construct(int32_t x, int32_t y, runtime::Dynamic settings = {});

  std::string toString() const override;

  int32_t x = 0;
  int32_t y = 0;
  int32_t rawUp = -1;
  int32_t rawDown = -1;
  int32_t rawLeft = -1;
  int32_t rawRight = -1;
  double digitalThreshold = 0.5;
  FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH;
};

}  // namespace flixel::input::gamepad
