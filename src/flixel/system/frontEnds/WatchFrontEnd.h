#pragma once
// The debugger's watch list, reached as `FlxG.watch`. There is no debugger
// window in this system: every operation accepts its arguments and does
// nothing.

#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class WatchFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(WatchFrontEnd)
};

}  // namespace flixel::system::frontEnds
