/*
 * Answers a mouse button trigger from the button's current state. The input id picks one of three
 * buttons, and the state is reduced to down or not down, which makes PRESSED and RELEASED exact
 * opposites for a button that exists.
 */
#include "flixel/input/actions/FlxActionInputDigitalMouse.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

namespace State = FlxInputState;

bool FlxActionInputDigitalMouse::check(FlxAction*) {
  auto* mouse = FlxG::mouse.get();
  if (!mouse) return false;
  mouse::FlxMouseButton* button = nullptr;
  switch (inputID) {
    case -1:
      button = mouse->_leftButton.get();
      break;
    case -2:
      button = mouse->_middleButton.get();
      break;
    case -3:
      button = mouse->_rightButton.get();
      break;
    // An id outside -3 to -1 matches no trigger, RELEASED included.
    default:
      return false;
  }
  if (!button) return false;
  const int32_t current = button->current;
  // JUST_RELEASED is not down, so it satisfies both RELEASED and JUST_RELEASED below.
  const bool down = current == State::PRESSED || current == State::JUST_PRESSED;
  switch (trigger) {
    case State::PRESSED:
      return down;
    case State::RELEASED:
      return !down;
    case State::JUST_PRESSED:
      return current == State::JUST_PRESSED;
    case State::JUST_RELEASED:
      return current == State::JUST_RELEASED;
    default:
      return false;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalMouse>("flixel.input.actions.FlxActionInputDigitalMouse",
                                                    "flixel.input.actions.FlxActionInputDigital")
      .constructor<int32_t, int32_t>();
}

}  // namespace flixel::input::actions
