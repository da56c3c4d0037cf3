/*
 * Registers the wave directions with the runtime by name, listing the names in the order the enum
 * declares them.
 */
#include "flixel/addons/effects/chainable/FlxWaveDirection.h"

#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxWaveDirection>("flixel.addons.effects.chainable.FlxWaveDirection",
                                        {"HORIZONTAL", "VERTICAL"}, "FlxWaveDirection.");
}

}  // namespace flixel::addons::effects::chainable
