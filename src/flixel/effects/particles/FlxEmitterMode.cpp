/*
 * Registers the emitter modes with the runtime, names in the order of the enumerators.
 */
#include "flixel/effects/particles/FlxEmitterMode.h"

#include "runtime/Bind.h"

namespace flixel::effects::particles {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxEmitterMode>("flixel.effects.particles.FlxEmitterMode", {"SQUARE", "CIRCLE"});
}

}  // namespace flixel::effects::particles
