/*
 * Holds the settings shared by the bindings and the rule that matches a trigger against an input
 * state. The base check never holds, so a concrete binding overrides it and typically asks
 * compareState about the state it watches.
 */
#include "flixel/input/actions/FlxActionInput.h"

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxAction.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

namespace State = FlxInputState;

void FlxActionInput::construct(FlxInputType type_, FlxInputDevice device_, int32_t inputID_, int32_t trigger_,
                               int32_t deviceID_) {
  type = type_;
  device = device_;
  inputID = inputID_;
  trigger = trigger_;
  deviceID = deviceID_;
  // Running construct again on a destroyed binding makes it live, so an action would no longer
  // drop it.
  destroyed = false;
}

bool FlxActionInput::check(FlxAction*) { return false; }

// The plain states include their just-states, but not the other way round. An input that is
// JUST_PRESSED satisfies both PRESSED and JUST_PRESSED; one evaluation later, still held, it is
// PRESSED and satisfies only PRESSED.
bool FlxActionInput::compareState(int32_t triggerState, int32_t inputState) const {
  switch (triggerState) {
    case State::PRESSED:
      return inputState == State::PRESSED || inputState == State::JUST_PRESSED;
    case State::RELEASED:
      return inputState == State::RELEASED || inputState == State::JUST_RELEASED;
    case State::JUST_PRESSED:
      return inputState == State::JUST_PRESSED;
    case State::JUST_RELEASED:
      return inputState == State::JUST_RELEASED;
    // An unknown trigger never matches, so such a binding stays silent.
    default:
      return false;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInput>("flixel.input.actions.FlxActionInput")
      .constructor<FlxInputType, FlxInputDevice, int32_t, int32_t, int32_t>({-2})
      .field("type", &FlxActionInput::type)
      .field("device", &FlxActionInput::device)
      .field("deviceID", &FlxActionInput::deviceID)
      .field("destroyed", &FlxActionInput::destroyed)
      .field("inputID", &FlxActionInput::inputID)
      .field("trigger", &FlxActionInput::trigger)
      .method("update", &FlxActionInput::update)
      .method("destroy", &FlxActionInput::destroy)
      .method("check", &FlxActionInput::check)
      .method("compareState", &FlxActionInput::compareState);
}

}  // namespace flixel::input::actions
