/*
 * Turns the mouse's movement between two updates into scaled axis values. The current position
 * goes to updateXYPosition, which subtracts the position kept from the call before, then applies
 * inversion, scale and dead zone in that order and passes the result to updateValues.
 */
#include "flixel/input/actions/FlxActionInputAnalogMouseMotion.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionInputAnalogMouseMotion::construct(int32_t trigger_, int32_t axis_, int32_t pixelsPerUnit_,
                                                double deadZone_, bool invertY_, bool invertX_) {
  FlxActionInputAnalog::construct(FlxInputDevice::MOUSE, -1, trigger_, axis_);
  // Keeps the divisor used in updateXYPosition from being zero or negative.
  pixelsPerUnit = std::max(pixelsPerUnit_, 1);
  deadZone = deadZone_;
  invertX = invertX_;
  invertY = invertY_;
}

void FlxActionInputAnalogMouseMotion::update() {
  if (FlxG::mouse) updateXYPosition(FlxG::mouse->x, FlxG::mouse->y);
}

void FlxActionInputAnalogMouseMotion::updateXYPosition(double newX, double newY) {
  double dx = newX - lastX, dy = newY - lastY;
  // Stored before inversion and scaling, so the next difference is again taken between plain mouse
  // coordinates.
  lastX = newX;
  lastY = newY;
  if (invertX) dx = -dx;
  if (invertY) dy = -dy;
  dx /= pixelsPerUnit;
  dy /= pixelsPerUnit;
  // The dead zone is measured in units, not pixels. With 10 pixels per unit and a zone of 0.1, a
  // move of 0.5 pixels gives 0.05 and becomes 0, while 3 pixels give 0.3 and count.
  if (std::abs(dx) < deadZone) dx = 0;
  if (std::abs(dy) < deadZone) dy = 0;
  updateValues(dx, dy);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputAnalogMouseMotion>(
      "flixel.input.actions.FlxActionInputAnalogMouseMotion", "flixel.input.actions.FlxActionInputAnalog")
      .constructor<int32_t, int32_t, int32_t, double, bool, bool>({3, 10, 0.1, false, false})
      .field("lastX", &FlxActionInputAnalogMouseMotion::lastX)
      .field("lastY", &FlxActionInputAnalogMouseMotion::lastY)
      .field("pixelsPerUnit", &FlxActionInputAnalogMouseMotion::pixelsPerUnit)
      .field("deadZone", &FlxActionInputAnalogMouseMotion::deadZone)
      .field("invertX", &FlxActionInputAnalogMouseMotion::invertX)
      .field("invertY", &FlxActionInputAnalogMouseMotion::invertY)
      .method("updateXYPosition", &FlxActionInputAnalogMouseMotion::updateXYPosition);
}

}  // namespace flixel::input::actions
