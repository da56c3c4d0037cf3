/*
 * Fixes the input type to DIGITAL and forwards the device, input id, trigger and device id
 * unchanged to the construct of FlxActionInput.
 */
#pragma once
// The base of the on/off bindings.

#include "flixel/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

class FlxActionInputDigital : public FlxActionInput {
  RUNTIME_OBJECT(FlxActionInputDigital)
 public:
  void construct(FlxInputDevice device, int32_t inputID, int32_t trigger, int32_t deviceID = -2) {
    FlxActionInput::construct(FlxInputType::DIGITAL, device, inputID, trigger, deviceID);
  }
};

}  // namespace flixel::input::actions
