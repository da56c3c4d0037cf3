/*
 * Tests stick axes against a button state by turning a stick id into the raw ids of its two axes
 * and asking the gamepad about those. The named getters supply the left or right stick id, the
 * check methods find the descriptor through the gamepad's mapping, and checkRaw makes the final
 * query. A missing gamepad, mapping or stick gives false throughout.
 */
#include "flixel/input/gamepad/lists/FlxGamepadAnalogStateList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

FlxGamepad* FlxGamepadAnalogStateList::get_gamepad() const { return gamepad.get(); }

using ID = FlxGamepadInputID;

void FlxGamepadAnalogStateList::construct(int32_t status_, FlxGamepad* gamepad_) {
  status = status_;
  gamepad = gamepad_;
}

// Takes the state as a parameter and ignores the list's own status, because checkXY also has to
// ask about the released states.
bool FlxGamepadAnalogStateList::checkRaw(int32_t rawID, int32_t state) const {
  FlxGamepad* pad = gamepad.get();
  return pad && pad->checkStatusRaw(rawID, state);
}

namespace {
// Null when the pad, its mapping or the stick is missing, so callers have one check to make. The
// pointer is borrowed from the mapping.
const FlxTypedGamepadAnalogStick* stickOf(const FlxGamepad* pad, int32_t stickID) {
  return pad && pad->mapping ? pad->mapping->getAnalogStick(stickID) : nullptr;
}
}  // namespace

bool FlxGamepadAnalogStateList::checkX(int32_t stickID) const {
  const auto* stick = stickOf(gamepad.get(), stickID);
  return stick && checkRaw(stick->x, status);
}

bool FlxGamepadAnalogStateList::checkY(int32_t stickID) const {
  const auto* stick = stickOf(gamepad.get(), stickID);
  return stick && checkRaw(stick->y, status);
}

// Reports the stick as a whole, so an axis that changes while the other is already held out does
// not count. With status JUST_PRESSED, x just pressed and y released gives true; x just pressed
// while y stays pressed gives false, as the stick had already moved. With JUST_RELEASED, x coming
// back while y is still out gives false until y returns too.
bool FlxGamepadAnalogStateList::checkXY(int32_t stickID) const {
  const auto* stick = stickOf(gamepad.get(), stickID);
  if (!stick) return false;
  const bool bx = checkRaw(stick->x, status);
  const bool by = checkRaw(stick->y, status);
  if (bx && by) return true;
  // JUST_RELEASED counts as resting as well, so one axis leaving the dead zone just as the other
  // returns still passes for a move.
  auto resting = [this](int32_t raw) {
    return checkRaw(raw, FlxInputState::RELEASED) || checkRaw(raw, FlxInputState::JUST_RELEASED);
  };
  if (bx && resting(stick->y)) return true;
  return by && resting(stick->x);
}

bool FlxGamepadAnalogStateList::get_LEFT_STICK() const { return checkXY(ID::LEFT_ANALOG_STICK); }
bool FlxGamepadAnalogStateList::get_RIGHT_STICK() const { return checkXY(ID::RIGHT_ANALOG_STICK); }
bool FlxGamepadAnalogStateList::get_LEFT_STICK_X() const { return checkX(ID::LEFT_ANALOG_STICK); }
bool FlxGamepadAnalogStateList::get_LEFT_STICK_Y() const { return checkY(ID::LEFT_ANALOG_STICK); }
bool FlxGamepadAnalogStateList::get_RIGHT_STICK_X() const { return checkX(ID::RIGHT_ANALOG_STICK); }
bool FlxGamepadAnalogStateList::get_RIGHT_STICK_Y() const { return checkY(ID::RIGHT_ANALOG_STICK); }

RUNTIME_REGISTER() {
  using L = FlxGamepadAnalogStateList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxGamepadAnalogStateList")
      .constructor<int32_t, FlxGamepad*>()
      .field("status", &L::status)
      .getter("gamepad", &L::get_gamepad)
      .method("checkRaw", &L::checkRaw)
      .method("checkX", &L::checkX)
      .method("checkY", &L::checkY)
      .method("checkXY", &L::checkXY)
      .getter("LEFT_STICK", &L::get_LEFT_STICK)
      .getter("RIGHT_STICK", &L::get_RIGHT_STICK)
      .getter("LEFT_STICK_X", &L::get_LEFT_STICK_X)
      .getter("LEFT_STICK_Y", &L::get_LEFT_STICK_Y)
      .getter("RIGHT_STICK_X", &L::get_RIGHT_STICK_X)
      .getter("RIGHT_STICK_Y", &L::get_RIGHT_STICK_Y);
}

}  // namespace flixel::input::gamepad::lists
