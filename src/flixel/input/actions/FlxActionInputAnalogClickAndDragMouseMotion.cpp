/*
 * Lets mouse motion through to the axis states only while the chosen button is down. updateValues
 * looks the button up on the current mouse at each call, replaces the motion with 0 if it is up,
 * and leaves the pressing, releasing and storing to the analog base.
 */
#include "flixel/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionInputAnalogClickAndDragMouseMotion::construct(int32_t buttonID, int32_t trigger_, int32_t axis_,
                                                            int32_t pixelsPerUnit_, double deadZone_,
                                                            bool invertY_, bool invertX_) {
  FlxActionInputAnalogMouseMotion::construct(trigger_, axis_, pixelsPerUnit_, deadZone_, invertY_, invertX_);
  button = buttonID;
}

void FlxActionInputAnalogClickAndDragMouseMotion::updateValues(double newX, double newY) {
  // Stays null without a mouse or with an unknown button number, and then counts as not held.
  mouse::FlxMouseButton* held = nullptr;
  if (auto* mouse = FlxG::mouse.get()) {
    switch (button) {
      case -1:
        held = mouse->_leftButton.get();
        break;
      case -2:
        held = mouse->_middleButton.get();
        break;
      case -3:
        held = mouse->_rightButton.get();
        break;
      default:
        break;
    }
  }
  const bool down =
      held && (held->current == FlxInputState::PRESSED || held->current == FlxInputState::JUST_PRESSED);
  // Zeros are passed on instead of returning early, so the axes are released: letting go in the
  // middle of a drag with x at 0.8 makes x read as just stopped.
  if (!down) newX = newY = 0;
  FlxActionInputAnalog::updateValues(newX, newY);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputAnalogClickAndDragMouseMotion>(
      "flixel.input.actions.FlxActionInputAnalogClickAndDragMouseMotion",
      "flixel.input.actions.FlxActionInputAnalogMouseMotion")
      .constructor<int32_t, int32_t, int32_t, int32_t, double, bool, bool>({3, 10, 0.1, false, false})
      .field("button", &FlxActionInputAnalogClickAndDragMouseMotion::button);
}

}  // namespace flixel::input::actions
