#pragma once
// The debugger overlay's settings, reached as `FlxG.debugger`.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class DebuggerFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(DebuggerFrontEnd)
 public:
  // Decimal places of numbers in the engine's debug texts.
  int32_t precision = 3;
};

}  // namespace flixel::system::frontEnds
