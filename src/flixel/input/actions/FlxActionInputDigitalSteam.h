#pragma once
// A controller action of the controller layer; inert in this build, so it never holds.

#include "flixel/input/FlxInput.h"
#include "flixel/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalSteam : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalSteam)
 public:
  void construct(int32_t actionHandle, int32_t trigger, int32_t deviceHandle = -2);
  bool check(FlxAction*) override { return false; }

  runtime::Ref<FlxInput> steamInput;
};

}  // namespace flixel::input::actions
