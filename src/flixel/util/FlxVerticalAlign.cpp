/*
 * Registers the enumeration's constructor names in the order of the C++ enumerators.
 */
#include "flixel/util/FlxVerticalAlign.h"

#include "runtime/Bind.h"

namespace flixel::util {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxVerticalAlign>("flixel.util.FlxVerticalAlign", {"TOP", "CENTER", "BOTTOM"});
}

}  // namespace flixel::util
