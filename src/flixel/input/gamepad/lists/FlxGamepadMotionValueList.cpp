/*
 * Reads a gamepad's tilt axes, but only when its mapping declares motion support. The named
 * getters all pass through getAxis, which asks get_isSupported first, so this one gate covers
 * them.
 */
#include "flixel/input/gamepad/lists/FlxGamepadMotionValueList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

void FlxGamepadMotionValueList::construct(FlxGamepad* gamepad_) { gamepad = gamepad_; }

FlxGamepad* FlxGamepadMotionValueList::get_gamepad() const { return gamepad.get(); }

// The tests run from pad to mapping to flag, each guarding the next dereference; a gamepad without
// a mapping counts as unsupported.
bool FlxGamepadMotionValueList::get_isSupported() const {
  FlxGamepad* pad = gamepad.get();
  return pad && pad->mapping && pad->mapping->supportsMotion;
}

// A true get_isSupported implies a live gamepad, which is why the pointer is used here without a
// null check of its own. Keep that test in front of the call.
double FlxGamepadMotionValueList::getAxis(int32_t inputID) const {
  return get_isSupported() ? gamepad.get()->getAxis(inputID) : 0;
}

double FlxGamepadMotionValueList::get_TILT_PITCH() const { return getAxis(FlxGamepadInputID::TILT_PITCH); }
double FlxGamepadMotionValueList::get_TILT_ROLL() const { return getAxis(FlxGamepadInputID::TILT_ROLL); }

RUNTIME_REGISTER() {
  using L = FlxGamepadMotionValueList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxGamepadMotionValueList")
      .constructor<FlxGamepad*>()
      .getter("gamepad", &L::get_gamepad)
      .getter("isSupported", &L::get_isSupported)
      .method("getAxis", &L::getAxis)
      .getter("TILT_PITCH", &L::get_TILT_PITCH)
      .getter("TILT_ROLL", &L::get_TILT_ROLL);
}

}  // namespace flixel::input::gamepad::lists
