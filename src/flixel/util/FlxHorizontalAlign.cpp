/*
 * Registers the alignment values for scripts, named in the order of their declaration.
 */
#include "flixel/util/FlxHorizontalAlign.h"

#include "runtime/Bind.h"

namespace flixel::util {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxHorizontalAlign>("flixel.util.FlxHorizontalAlign", {"LEFT", "CENTER", "RIGHT"});
}

}  // namespace flixel::util
