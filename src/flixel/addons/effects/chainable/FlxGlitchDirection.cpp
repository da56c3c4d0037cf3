/*
 * Registers the two directions with the runtime by name; the names carry no values, so they follow
 * the enumerators' order.
 */
#include "flixel/addons/effects/chainable/FlxGlitchDirection.h"

#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxGlitchDirection>("flixel.addons.effects.chainable.FlxGlitchDirection",
                                          {"HORIZONTAL", "VERTICAL"}, "FlxGlitchDirection.");
}

}  // namespace flixel::addons::effects::chainable
