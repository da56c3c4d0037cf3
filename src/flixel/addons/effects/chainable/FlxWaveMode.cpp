/*
 * Registers the wave modes with the runtime by name, in the order in which the enum declares them.
 */
#include "flixel/addons/effects/chainable/FlxWaveMode.h"

#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxWaveMode>("flixel.addons.effects.chainable.FlxWaveMode", {"ALL", "START", "END"},
                                   "FlxWaveMode.");
}

}  // namespace flixel::addons::effects::chainable
