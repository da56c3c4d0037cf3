/*
 * Makes the class findable by name at run time, registering neither constructor nor members.
 */
#include "flixel/system/macros/FlxMacroUtil.h"

#include "runtime/Bind.h"

namespace flixel::system::macros {

RUNTIME_REGISTER() { runtime::ClassBuilder<FlxMacroUtil>("flixel.system.macros.FlxMacroUtil"); }

}  // namespace flixel::system::macros
