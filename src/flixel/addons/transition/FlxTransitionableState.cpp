/*
 * Defines the two skip switches as statics, so one value serves all states at once, and registers
 * them by name with the runtime. Both begin false, so nothing is skipped.
 */
#include "flixel/addons/transition/FlxTransitionableState.h"

#include "runtime/Bind.h"

namespace flixel::addons::transition {

bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

RUNTIME_REGISTER() {
  using T = FlxTransitionableState;
  runtime::ClassBuilder<T>("flixel.addons.transition.FlxTransitionableState", "flixel.FlxState")
      .constructor<>()
      .staticField("skipNextTransIn", &T::skipNextTransIn)
      .staticField("skipNextTransOut", &T::skipNextTransOut);
}

}  // namespace flixel::addons::transition
