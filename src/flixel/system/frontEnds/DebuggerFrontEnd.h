#pragma once
// The debugger overlay's settings, reached as `FlxG.debugger`. The overlay
// does not exist in this system: only `precision` has an effect (the decimals
// of the engine's debug texts); the rest is kept for code that reaches it by
// name.

#include <cstdint>
#include <vector>

#include "flixel/util/FlxSignal.h"
#include "runtime/Object.h"

namespace flixel::system::frontEnds {

class DebuggerFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(DebuggerFrontEnd)
 public:
  bool set_drawDebug(bool value);
  bool set_visible(bool value);

  // Decimal places of numbers in the engine's debug texts.
  int32_t precision = 3;
  // F2, the grave accent and the backslash.
  std::vector<int32_t> toggleKeys{113, 192, 220};
  bool drawDebug = false;
  util::FlxSignal drawDebugChanged;
  util::FlxSignal visibilityChanged;
  bool visible = false;
};

}  // namespace flixel::system::frontEnds
