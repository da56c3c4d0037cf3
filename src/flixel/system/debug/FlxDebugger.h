#pragma once
// Where a debugger overlay would live: an empty display-list sprite. The
// engine never makes one; scripts may, by name.

#include "platform/display/Sprite.h"

namespace flixel::system::debug {

class FlxDebugger : public platform::display::Sprite {
  RUNTIME_OBJECT(FlxDebugger)

 public:
  void construct() {}
};

}  // namespace flixel::system::debug
