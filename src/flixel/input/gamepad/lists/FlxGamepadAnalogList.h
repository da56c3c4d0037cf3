#pragma once
// A gamepad's analog values and the two stick state lists: `analog.value`,
// `analog.justMoved` and `analog.justReleased`.

#include "flixel/input/gamepad/lists/FlxGamepadAnalogStateList.h"
#include "flixel/input/gamepad/lists/FlxGamepadAnalogValueList.h"

namespace flixel::input::gamepad::lists {

class FlxGamepadAnalogList : public runtime::Object {
  RUNTIME_OBJECT(FlxGamepadAnalogList)
 public:
  void construct(FlxGamepad* gamepad);

  runtime::Ref<FlxGamepadAnalogValueList> value;
  runtime::Ref<FlxGamepadAnalogStateList> justMoved;
  runtime::Ref<FlxGamepadAnalogStateList> justReleased;
};

}  // namespace flixel::input::gamepad::lists
