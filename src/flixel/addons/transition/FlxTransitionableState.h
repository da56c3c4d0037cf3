#pragma once
// A state with arrival and departure transitions. So far only the switches
// that skip the next arrival or departure once.

#include "flixel/FlxState.h"

namespace flixel::addons::transition {

class FlxTransitionableState : public FlxState {
  RUNTIME_OBJECT(FlxTransitionableState)
 public:
  static bool skipNextTransIn;
  static bool skipNextTransOut;
};

}  // namespace flixel::addons::transition
