#pragma once
// A controller action of the controller layer; inert in this build, so its
// axes never move.

#include "flixel/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogSteam : public FlxActionInputAnalog {
  RUNTIME_OBJECT(FlxActionInputAnalogSteam)
 public:
  void construct(int32_t actionHandle, int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                 int32_t deviceHandle = -1) {
    FlxActionInputAnalog::construct(FlxInputDevice::STEAM_CONTROLLER, actionHandle, trigger, axis,
                                    deviceHandle);
  }
};

}  // namespace flixel::input::actions
