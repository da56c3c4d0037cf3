/*
 * Treats one wheel direction as a button: update presses or releases an FlxInput from the wheel
 * value, and check compares that input with the trigger, so update has to run first.
 */
#include "flixel/input/actions/FlxActionInputDigitalMouseWheel.h"

#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionInputDigitalMouseWheel::construct(bool positive, int32_t trigger_) {
  FlxActionInputDigital::construct(FlxInputDevice::MOUSE_WHEEL, 0, trigger_);
  input = runtime::make<FlxInput>(0);
  sign = positive ? 1 : -1;
}

void FlxActionInputDigitalMouseWheel::update() {
  const int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
  // Positive only when the wheel turned the watched way. With sign -1 a wheel of -2 gives 2 and
  // presses, while 2 gives -2 and releases.
  if (wheel * sign > 0)
    input->press();
  else
    input->release();
}

bool FlxActionInputDigitalMouseWheel::check(FlxAction*) { return compareState(trigger, input->current); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalMouseWheel>(
      "flixel.input.actions.FlxActionInputDigitalMouseWheel", "flixel.input.actions.FlxActionInputDigital")
      .constructor<bool, int32_t>()
      .field("input", &FlxActionInputDigitalMouseWheel::input)
      .field("sign", &FlxActionInputDigitalMouseWheel::sign);
}

}  // namespace flixel::input::actions
