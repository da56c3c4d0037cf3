/*
 * Reads a gamepad's pointer position, gated by its mapping's pointer support. Both coordinate
 * getters pass through getAxis, so the gate sits in one place.
 */
#include "flixel/input/gamepad/lists/FlxGamepadPointerValueList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

void FlxGamepadPointerValueList::construct(FlxGamepad* gamepad_) { gamepad = gamepad_; }

FlxGamepad* FlxGamepadPointerValueList::get_gamepad() const { return gamepad.get(); }

// Looked up at each call, not stored, so the answer follows the gamepad's present mapping. No
// gamepad or no mapping gives false.
bool FlxGamepadPointerValueList::get_isSupported() const {
  FlxGamepad* pad = gamepad.get();
  return pad && pad->mapping && pad->mapping->supportsPointer;
}

// The support test also proves that the gamepad is there, so the dereference depends on it coming
// first. The id itself is not checked to be a pointer id.
double FlxGamepadPointerValueList::getAxis(int32_t inputID) const {
  return get_isSupported() ? gamepad.get()->getAxis(inputID) : 0;
}

double FlxGamepadPointerValueList::get_X() const { return getAxis(FlxGamepadInputID::POINTER_X); }
double FlxGamepadPointerValueList::get_Y() const { return getAxis(FlxGamepadInputID::POINTER_Y); }

RUNTIME_REGISTER() {
  using L = FlxGamepadPointerValueList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxGamepadPointerValueList")
      .constructor<FlxGamepad*>()
      .getter("gamepad", &L::get_gamepad)
      .getter("isSupported", &L::get_isSupported)
      .method("getAxis", &L::getAxis)
      .getter("X", &L::get_X)
      .getter("Y", &L::get_Y);
}

}  // namespace flixel::input::gamepad::lists
