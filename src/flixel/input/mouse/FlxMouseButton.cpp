/*
 * Keeps one button's press position and time, and turns each release into a swipe. The mouse's
 * listeners call onDown() and onUp(), which change the input state; update() then reacts to that
 * state once per step. It reads the view position from `FlxG.mouse`, so the mouse must have
 * updated its position first.
 */
#include "flixel/input/mouse/FlxMouseButton.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/input/GameLink.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "runtime/Bind.h"

namespace flixel::input::mouse {

using math::FlxPoint;

// The pointer is borrowed: the mouse owns the button, and it is null after the mouse's destroy().
FlxMouseButton* FlxMouseButton::getByID(int32_t id) {
  FlxMouse* mouse = FlxG::mouse.get();
  if (!mouse) return nullptr;
  switch (id) {
    case LEFT: return mouse->_leftButton.get();
    case MIDDLE: return mouse->_middleButton.get();
    case RIGHT: return mouse->_rightButton.get();
    default: return nullptr;
  }
}

void FlxMouseButton::construct(int32_t id) {
  FlxInput::construct(id);
  justPressedPosition = FlxPoint::get();
}

void FlxMouseButton::update() {
  // The base goes first, so the checks below see this step's state.
  FlxInput::update();
  FlxMouse* mouse = FlxG::mouse.get();
  if (get_justPressed()) {
    if (justPressedPosition && mouse) justPressedPosition->set(mouse->viewX, mouse->viewY);
    justPressedTimeInTicks = gameTicks();
  } else if (get_justReleased()) {
    FlxPoint start = FlxPoint::get();
    // Copied, because justPressedPosition is overwritten by the next press while the swipe keeps
    // its own start.
    if (justPressedPosition) start->copyFrom(justPressedPosition);
    FlxPoint end = mouse ? mouse->getViewPosition() : FlxPoint::get();
    FlxG::swipes.push_back(runtime::make<FlxSwipe>(ID, start, end, justPressedTimeInTicks));
  }
}

void FlxMouseButton::onDown(platform::input::MouseEvent&) {
  // With no global mouse there is no flag to consult and the press is accepted.
  if (!FlxG::mouse || FlxG::mouse->enabled) press();
}

void FlxMouseButton::onUp(platform::input::MouseEvent&) {
  if (!FlxG::mouse || FlxG::mouse->enabled) release();
}

void FlxMouseButton::destroy() {
  // The point goes back to the pool once; clearing the field keeps a second destroy() from
  // returning it again.
  if (justPressedPosition) justPressedPosition->put();
  justPressedPosition = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxMouseButton>("flixel.input.mouse.FlxMouseButton", "flixel.input.FlxInput")
      .constructor<int32_t>()
      .field("justPressedPosition", &FlxMouseButton::justPressedPosition)
      .field("justPressedTimeInTicks", &FlxMouseButton::justPressedTimeInTicks)
      .method("update", &FlxMouseButton::update)
      .method("destroy", &FlxMouseButton::destroy)
      .staticMethod("getByID", &FlxMouseButton::getByID);
}

}  // namespace flixel::input::mouse
