#pragma once
// A gamepad's stick, trigger, pointer axis or d-pad, of one pad or of the
// first active one (-2).

#include "flixel/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogGamepad : public FlxActionInputAnalog {
  RUNTIME_OBJECT(FlxActionInputAnalogGamepad)
 public:
  void construct(int32_t inputID, int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                 int32_t gamepadID = -2) {
    FlxActionInputAnalog::construct(FlxInputDevice::GAMEPAD, inputID, trigger, axis, gamepadID);
  }

  void update() override;
};

}  // namespace flixel::input::actions
