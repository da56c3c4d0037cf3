/*
 * Bundles the analog values of one gamepad with two stick state lists, all three built on the same
 * gamepad at construction.
 */
#include "flixel/input/gamepad/lists/FlxGamepadAnalogList.h"

#include "flixel/input/FlxInputState.h"
#include "flixel/input/gamepad/FlxGamepad.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

void FlxGamepadAnalogList::construct(FlxGamepad* gamepad) {
  value = runtime::make<FlxGamepadAnalogValueList>(gamepad);
  // Moving is tested as JUST_PRESSED because the state list treats an axis as a button that is
  // pressed while the axis is out of its dead zone.
  justMoved = runtime::make<FlxGamepadAnalogStateList>(FlxInputState::JUST_PRESSED, gamepad);
  justReleased = runtime::make<FlxGamepadAnalogStateList>(FlxInputState::JUST_RELEASED, gamepad);
}

RUNTIME_REGISTER() {
  using L = FlxGamepadAnalogList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxGamepadAnalogList")
      .constructor<FlxGamepad*>()
      .field("value", &L::value)
      .field("justMoved", &L::justMoved)
      .field("justReleased", &L::justReleased);
}

}  // namespace flixel::input::gamepad::lists
