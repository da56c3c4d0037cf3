/*
 * Answers whether a gamepad's buttons have the one state stored in the list, by passing each
 * question on to the gamepad. The gamepad is held weakly, so each query fetches it anew and has
 * its own answer for when it is gone.
 */
#include "flixel/input/gamepad/lists/FlxBaseGamepadList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

FlxGamepad* FlxBaseGamepadList::get_gamepad() const { return gamepad.get(); }

void FlxBaseGamepadList::construct(int32_t status_, FlxGamepad* gamepad_) {
  status = status_;
  gamepad = gamepad_;
}

// ANY and NONE are not buttons, so they are caught before the mapped lookup and turned into a test
// over the whole pad.
bool FlxBaseGamepadList::check(int32_t inputID) const {
  FlxGamepad* pad = gamepad.get();
  if (!pad) return false;
  if (inputID == FlxGamepadInputID::ANY) return pad->anyButton(status);
  if (inputID == FlxGamepadInputID::NONE) return !pad->anyButton(status);
  return pad->checkStatus(inputID, status);
}

bool FlxBaseGamepadList::checkRaw(int32_t rawID) const {
  FlxGamepad* pad = gamepad.get();
  return pad && pad->checkStatusRaw(rawID, status);
}

// False without a gamepad, which makes get_NONE, its negation, true.
bool FlxBaseGamepadList::get_ANY() const {
  FlxGamepad* pad = gamepad.get();
  return pad && pad->anyButton(status);
}

// Stops at the first button that lacks the state. Empty slots are skipped, so a pad with only
// empty slots gives true, as does a missing pad.
bool FlxBaseGamepadList::get_ALL() const {
  FlxGamepad* pad = gamepad.get();
  if (!pad) return true;
  for (const auto& button : pad->buttons)
    if (button && !button->hasState(status)) return false;
  return true;
}

RUNTIME_REGISTER() {
  using L = FlxBaseGamepadList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxBaseGamepadList")
      .constructor<int32_t, FlxGamepad*>()
      .field("status", &L::status)
      .getter("gamepad", &L::get_gamepad)
      .method("check", &L::check)
      .method("checkRaw", &L::checkRaw)
      .getter("ANY", &L::get_ANY)
      .getter("NONE", &L::get_NONE)
      .getter("ALL", &L::get_ALL);
}

}  // namespace flixel::input::gamepad::lists
