#pragma once
// The debugger console's registrations, reached as `FlxG.console`. There is
// no console in this system: its operations accept their arguments and do
// nothing, and nothing reads the two flags.

#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class ConsoleFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(ConsoleFrontEnd)
 public:
  bool autoPause = true;
  bool stepAfterCommand = true;
};

}  // namespace flixel::system::frontEnds
