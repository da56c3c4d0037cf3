/*
 * Registers the transition phases with the runtime as static fields of one class name, each
 * converted from the C++ enumerator, so the numbers -1 to 3 are written down in a single place.
 */
#include "flixel/addons/transition/TransitionPhase.h"

#include "runtime/Bind.h"

namespace flixel::addons::transition {

namespace {

class TransitionPhaseValues : public runtime::Object {
  RUNTIME_OBJECT(TransitionPhaseValues)
};

// Named constants, since staticField takes an address and an enumerator has none.
const int32_t kUnset = int32_t(TransitionPhase::UNSET);
const int32_t kIn = int32_t(TransitionPhase::IN);
const int32_t kOut = int32_t(TransitionPhase::OUT);
const int32_t kEmpty = int32_t(TransitionPhase::EMPTY);
const int32_t kFull = int32_t(TransitionPhase::FULL);

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TransitionPhaseValues>("flixel.addons.transition.TransitionPhase")
      .staticField("UNSET", &kUnset)
      .staticField("IN", &kIn)
      .staticField("OUT", &kOut)
      .staticField("EMPTY", &kEmpty)
      .staticField("FULL", &kFull);
}

}  // namespace flixel::addons::transition
