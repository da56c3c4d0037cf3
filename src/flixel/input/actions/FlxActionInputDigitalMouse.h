#pragma once
// A button of `FlxG.mouse`: -1 left, -2 middle, -3 right.

#include "flixel/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalMouse : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalMouse)
 public:
  void construct(int32_t buttonID, int32_t trigger) {
    FlxActionInputDigital::construct(FlxInputDevice::MOUSE, buttonID, trigger);
  }
  bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
