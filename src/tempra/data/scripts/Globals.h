#pragma once
// The values script functions return to steer the game. Callers compare a
// result with them by value.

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
};

}  // namespace tempra::data::scripts
