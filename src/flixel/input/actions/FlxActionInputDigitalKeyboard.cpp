/*
 * Answers a key trigger straight from FlxG::keys and keeps no state between checks. PRESSED and
 * RELEASED also accept their just-states, while the two just-triggers are exact.
 */
#include "flixel/input/actions/FlxActionInputDigitalKeyboard.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

namespace State = FlxInputState;

bool FlxActionInputDigitalKeyboard::check(FlxAction*) {
  auto* keys = FlxG::keys.get();
  // Without a keyboard nothing matches, not even RELEASED.
  if (!keys) return false;
  switch (trigger) {
    case State::PRESSED:
      // Asking for both states lets a held trigger match from the first moment: a key that is
      // JUST_PRESSED satisfies PRESSED and JUST_PRESSED alike.
      return keys->checkStatus(inputID, State::PRESSED) || keys->checkStatus(inputID, State::JUST_PRESSED);
    case State::RELEASED:
      return keys->checkStatus(inputID, State::RELEASED) || keys->checkStatus(inputID, State::JUST_RELEASED);
    case State::JUST_PRESSED:
      return keys->checkStatus(inputID, State::JUST_PRESSED);
    case State::JUST_RELEASED:
      return keys->checkStatus(inputID, State::JUST_RELEASED);
    default:
      return false;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionInputDigitalKeyboard>("flixel.input.actions.FlxActionInputDigitalKeyboard",
                                                       "flixel.input.actions.FlxActionInputDigital")
      .constructor<int32_t, int32_t>();
}

}  // namespace flixel::input::actions
