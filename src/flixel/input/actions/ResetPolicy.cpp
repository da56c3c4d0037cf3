/*
 * Registers the three reset policies with the runtime, their names in the enumerators' declared
 * order.
 */
#include "flixel/input/actions/ResetPolicy.h"

#include "runtime/Bind.h"

namespace flixel::input::actions {

RUNTIME_REGISTER() {
  runtime::defineEnum<ResetPolicy>("flixel.input.actions.ResetPolicy", {"NONE", "ALL_SETS", "DEFAULT_SET_ONLY"});
}

}  // namespace flixel::input::actions
