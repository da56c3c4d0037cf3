/*
 * Feeds the mouse's coordinates into an analog input, pressing an axis's moved state when its
 * coordinate differs from the stored one and releasing it otherwise. Without a mouse, update
 * changes nothing.
 */
#include "flixel/input/actions/FlxActionInputAnalogMousePosition.h"

#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionInputAnalogMousePosition::update() {
  if (FlxG::mouse) updateValues(FlxG::mouse->x, FlxG::mouse->y);
}

void FlxActionInputAnalogMousePosition::updateValues(double newX, double newY) {
  // `!=` is also true when either side is NaN.
  if (newX != x)
    xMoved->press();
  else
    xMoved->release();
  if (newY != y)
    yMoved->press();
  else
    yMoved->release();
  // Must come last, since both comparisons above need the previous position.
  store(newX, newY);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputAnalogMousePosition>(
      "flixel.input.actions.FlxActionInputAnalogMousePosition", "flixel.input.actions.FlxActionInputAnalog")
      .constructor<int32_t, int32_t>({3});
}

}  // namespace flixel::input::actions
