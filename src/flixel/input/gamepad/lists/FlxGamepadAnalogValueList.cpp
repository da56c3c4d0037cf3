/*
 * Reads analog values from a gamepad at the moment of each call and keeps none of them. The named
 * getters go through three general methods, which take either an input id or a stick id and are
 * the only places that handle a missing gamepad.
 */
#include "flixel/input/gamepad/lists/FlxGamepadAnalogValueList.h"

#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad::lists {

void FlxGamepadAnalogValueList::construct(FlxGamepad* gamepad_) { gamepad = gamepad_; }

FlxGamepad* FlxGamepadAnalogValueList::get_gamepad() const { return gamepad.get(); }

using ID = FlxGamepadInputID;

// Takes the id of a single input such as a trigger, not that of a stick. The 0 returned without a
// gamepad cannot be told from an input that reads 0.
double FlxGamepadAnalogValueList::getAxis(int32_t inputID) const {
  FlxGamepad* pad = gamepad.get();
  return pad ? pad->getAxis(inputID) : 0;
}

// Takes a stick id, LEFT_ANALOG_STICK or RIGHT_ANALOG_STICK in the getters below, and leaves it to
// the gamepad to find the stick's horizontal axis.
double FlxGamepadAnalogValueList::getXAxis(int32_t stickID) const {
  FlxGamepad* pad = gamepad.get();
  return pad ? pad->getXAxis(stickID) : 0;
}

// The vertical counterpart of getXAxis, with the same stick ids and the same 0 without a gamepad.
double FlxGamepadAnalogValueList::getYAxis(int32_t stickID) const {
  FlxGamepad* pad = gamepad.get();
  return pad ? pad->getYAxis(stickID) : 0;
}

double FlxGamepadAnalogValueList::get_LEFT_STICK_X() const { return getXAxis(ID::LEFT_ANALOG_STICK); }
double FlxGamepadAnalogValueList::get_LEFT_STICK_Y() const { return getYAxis(ID::LEFT_ANALOG_STICK); }
double FlxGamepadAnalogValueList::get_RIGHT_STICK_X() const { return getXAxis(ID::RIGHT_ANALOG_STICK); }
double FlxGamepadAnalogValueList::get_RIGHT_STICK_Y() const { return getYAxis(ID::RIGHT_ANALOG_STICK); }
double FlxGamepadAnalogValueList::get_LEFT_TRIGGER() const { return getAxis(ID::LEFT_TRIGGER); }
double FlxGamepadAnalogValueList::get_RIGHT_TRIGGER() const { return getAxis(ID::RIGHT_TRIGGER); }
// The pointer is read like any other axis, with no look at the mapping's supportsPointer;
// FlxGamepadPointerValueList makes that test first.
double FlxGamepadAnalogValueList::get_POINTER_X() const { return getAxis(ID::POINTER_X); }
double FlxGamepadAnalogValueList::get_POINTER_Y() const { return getAxis(ID::POINTER_Y); }

RUNTIME_REGISTER() {
  using L = FlxGamepadAnalogValueList;
  runtime::ClassBuilder<L>("flixel.input.gamepad.lists.FlxGamepadAnalogValueList")
      .constructor<FlxGamepad*>()
      .getter("gamepad", &L::get_gamepad)
      .method("getAxis", &L::getAxis)
      .method("getXAxis", &L::getXAxis)
      .method("getYAxis", &L::getYAxis)
      .getter("LEFT_STICK_X", &L::get_LEFT_STICK_X)
      .getter("LEFT_STICK_Y", &L::get_LEFT_STICK_Y)
      .getter("RIGHT_STICK_X", &L::get_RIGHT_STICK_X)
      .getter("RIGHT_STICK_Y", &L::get_RIGHT_STICK_Y)
      .getter("LEFT_TRIGGER", &L::get_LEFT_TRIGGER)
      .getter("RIGHT_TRIGGER", &L::get_RIGHT_TRIGGER)
      .getter("POINTER_X", &L::get_POINTER_X)
      .getter("POINTER_Y", &L::get_POINTER_Y);
}

}  // namespace flixel::input::gamepad::lists
