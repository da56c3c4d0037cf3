/*
 * Registers the three modes with the runtime by name, in the enumerators' order, which the list of
 * names has to follow.
 */
#include "flixel/addons/effects/chainable/FlxOutlineMode.h"

#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxOutlineMode>("flixel.addons.effects.chainable.FlxOutlineMode",
                                      {"FAST", "NORMAL", "PIXEL_BY_PIXEL"}, "FlxOutlineMode.");
}

}  // namespace flixel::addons::effects::chainable
