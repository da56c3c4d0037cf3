/*
 * Registers the layout enum for use by name; the strings must keep the enumerators' order.
 */
#include "flixel/system/debug/FlxDebuggerLayout.h"

#include "runtime/Bind.h"

namespace flixel::system::debug {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxDebuggerLayout>("flixel.system.debug.FlxDebuggerLayout",
                                         {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"});
}

}  // namespace flixel::system::debug
