#pragma once
// One direction of the mouse wheel, held while the wheel turns that way.

#include "flixel/input/FlxInput.h"
#include "flixel/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalMouseWheel : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalMouseWheel)
 public:
  void construct(bool positive, int32_t trigger);
  void update() override;
  bool check(FlxAction* action) override;

  runtime::Ref<FlxInput> input;
  int32_t sign = 1;
};

}  // namespace flixel::input::actions
