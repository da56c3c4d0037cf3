/*
 * Answers a trigger by asking the watched object directly, so there is no update step and no
 * copied state. The object is kept in two forms, as the interface that check queries and as the
 * runtime object that scripts see, and both are set and dropped together.
 */
#include "flixel/input/actions/FlxActionInputDigitalIFlxInput.h"

#include "flixel/input/FlxInputState.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

namespace State = FlxInputState;

void FlxActionInputDigitalIFlxInput::construct(IFlxInput* input_, int32_t trigger_) {
  FlxActionInputDigital::construct(FlxInputDevice::IFLXINPUT_OBJECT, 0, trigger_);
  input = input_;
  inputObject = dynamic_cast<runtime::Object*>(input_);
}

void FlxActionInputDigitalIFlxInput::construct(runtime::Object* input_, int32_t trigger_) {
  // A failed cast gives null, and check then answers false for every trigger, RELEASED included.
  construct(dynamic_cast<IFlxInput*>(input_), trigger_);
}

bool FlxActionInputDigitalIFlxInput::check(FlxAction*) {
  if (!input) return false;
  switch (trigger) {
    case State::PRESSED:
      return input->get_pressed() || input->get_justPressed();
    case State::RELEASED:
      // An input that was just released matches RELEASED as well as JUST_RELEASED.
      return !input->get_pressed() || input->get_justReleased();
    case State::JUST_PRESSED:
      return input->get_justPressed();
    case State::JUST_RELEASED:
      return input->get_justReleased();
    default:
      return false;
  }
}

void FlxActionInputDigitalIFlxInput::destroy() {
  FlxActionInputDigital::destroy();
  // A check after this returns false instead of following a pointer whose object may be gone.
  input = nullptr;
  inputObject.reset();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalIFlxInput>("flixel.input.actions.FlxActionInputDigitalIFlxInput",
                                                        "flixel.input.actions.FlxActionInputDigital")
      .constructor<runtime::Object*, int32_t>()
      .field("input", &FlxActionInputDigitalIFlxInput::inputObject);
}

}  // namespace flixel::input::actions
