#pragma once
// A key of `FlxG.keys`; `ANY` and `NONE` ask about every key.

#include "flixel/input/actions/FlxActionInputDigital.h"

namespace flixel::input::actions {

class FlxActionInputDigitalKeyboard : public FlxActionInputDigital {
  RUNTIME_OBJECT(FlxActionInputDigitalKeyboard)
 public:
  void construct(int32_t key, int32_t trigger) {
    FlxActionInputDigital::construct(FlxInputDevice::KEYBOARD, key, trigger);
  }
  bool check(FlxAction* action) override;
};

}  // namespace flixel::input::actions
