/*
 * Moves an input between its four states by comparing the current state with the one stored at the
 * previous event or step. Events write both values, and update ages a just-state only when the two
 * agree.
 */
#include "flixel/input/FlxInput.h"

#include "runtime/Bind.h"

namespace flixel::input {

using namespace FlxInputState;

// A press from RELEASED leaves last 0 and current 2. The first update only copies 2 into last, so
// the step sees JUST_PRESSED; the second finds both at 2 and moves to PRESSED.
void FlxInput::update() {
  if (last == JUST_RELEASED && current == JUST_RELEASED)
    current = RELEASED;
  else if (last == JUST_PRESSED && current == JUST_PRESSED)
    current = PRESSED;
  last = current;
}

void FlxInput::press() {
  last = current;
  // A repeated press of a held input gives PRESSED, never a second JUST_PRESSED.
  current = get_pressed() ? PRESSED : JUST_PRESSED;
}

void FlxInput::release() {
  last = current;
  current = get_pressed() ? JUST_RELEASED : RELEASED;
}

void FlxInput::reset() {
  current = RELEASED;
  last = RELEASED;
}

// The plain states include their just-states: JUST_PRESSED also answers true for PRESSED, and
// JUST_RELEASED for RELEASED. Unknown values answer false.
bool FlxInput::hasState(int32_t state) const {
  switch (state) {
    case JUST_RELEASED: return get_justReleased();
    case RELEASED: return get_released();
    case PRESSED: return get_pressed();
    case JUST_PRESSED: return get_justPressed();
    default: return false;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxInput>("flixel.input.FlxInput")
      .constructor<int32_t>()
      .field("ID", &FlxInput::ID)
      .field("current", &FlxInput::current)
      .field("last", &FlxInput::last)
      .getter("justReleased", &FlxInput::get_justReleased)
      .getter("released", &FlxInput::get_released)
      .getter("pressed", &FlxInput::get_pressed)
      .getter("justPressed", &FlxInput::get_justPressed)
      .method("get_justReleased", &FlxInput::get_justReleased)
      .method("get_released", &FlxInput::get_released)
      .method("get_pressed", &FlxInput::get_pressed)
      .method("get_justPressed", &FlxInput::get_justPressed)
      .method("update", &FlxInput::update)
      .method("press", &FlxInput::press)
      .method("release", &FlxInput::release)
      .method("reset", &FlxInput::reset)
      .method("hasState", &FlxInput::hasState);
}

}  // namespace flixel::input
