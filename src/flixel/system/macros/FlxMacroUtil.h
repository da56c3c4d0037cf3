#pragma once
// Registered by name for scripts that refer to it; it has no members at run
// time.

#include "runtime/Object.h"

namespace flixel::system::macros {

class FlxMacroUtil : public runtime::Object {
  RUNTIME_OBJECT(FlxMacroUtil)
};

}  // namespace flixel::system::macros
