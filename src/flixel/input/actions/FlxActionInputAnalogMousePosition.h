#pragma once
// The mouse's world position; an axis moves while its coordinate changes
// from one evaluation to the next.

#include "flixel/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogMousePosition : public FlxActionInputAnalog {
  RUNTIME_OBJECT(FlxActionInputAnalogMousePosition)
 public:
  void construct(int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS) {
    FlxActionInputAnalog::construct(FlxInputDevice::MOUSE, -1, trigger, axis);
  }

  void update() override;
  void updateValues(double x, double y) override;
};

}  // namespace flixel::input::actions
