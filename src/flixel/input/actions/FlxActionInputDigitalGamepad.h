#pragma once
// A button of one gamepad, of the first active one (-2) or of any (-1).

#include <string>
#include "flixel/input/actions/FlxActionInputDigital.h"

#include "flixel/input/FlxInput.h"

namespace flixel::input::actions {

class FlxActionInputDigitalGamepad : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalGamepad)
 public:
  void construct(int32_t inputID, int32_t trigger, int32_t gamepadID = -2);
  std::string toString() const override;
  void update() override;
  bool check(FlxAction* action) override;

  runtime::Ref<FlxInput> input;
};

}  // namespace flixel::input::actions
