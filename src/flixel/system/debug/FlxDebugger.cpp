#include "flixel/system/debug/FlxDebugger.h"

#include "runtime/Bind.h"

namespace flixel::system::debug {

RUNTIME_REGISTER() {
  // Any arguments are ignored: the shell has nothing to set up.
  runtime::ClassBuilder<FlxDebugger>("flixel.system.debug.FlxDebugger", "openfl.display.Sprite").constructor<>();
}

}  // namespace flixel::system::debug
