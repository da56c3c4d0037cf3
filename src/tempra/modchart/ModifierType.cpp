/*
 * Registers the enum for scripts, its names in the order of the C++ values.
 */
#include "tempra/modchart/ModifierType.h"

#include "runtime/Bind.h"

namespace tempra::modchart {

RUNTIME_REGISTER() { runtime::defineEnum<ModifierType>("tempra.modchart.ModifierType", {"NOTE_MOD", "MISC_MOD"}); }

}  // namespace tempra::modchart
