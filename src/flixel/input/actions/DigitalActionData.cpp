/*
 * Registers a plain pair of flags with the runtime; constructor arguments left out by the caller
 * are taken as false.
 */
#include "flixel/input/actions/DigitalActionData.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DigitalActionData>("flixel.input.actions.DigitalActionData")
      .constructor<bool, bool>({false, false})
      .field("bActive", &DigitalActionData::bActive)
      .field("bState", &DigitalActionData::bState);
}

}  // namespace flixel::input::actions
