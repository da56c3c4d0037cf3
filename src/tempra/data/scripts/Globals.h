#pragma once
// The values script functions return to steer the game, and the object a
// gameplay script acts on now. Callers compare a result with the constants
// by value.

#include "runtime/Dynamic.h"

namespace tempra::data::scripts {

class Globals {
 public:
  // Skip the default behaviour that follows the event.
  static runtime::Dynamic Function_Stop;
  // Nothing special; also what a missing function gives.
  static runtime::Dynamic Function_Continue;
  // Offer the event to no further script.
  static runtime::Dynamic Function_Halt;

  // The game-over overlay once the player has died, else the running
  // gameplay state; null when no song runs.
  static runtime::Dynamic getInstance();
};

}  // namespace tempra::data::scripts
