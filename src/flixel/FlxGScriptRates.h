#pragma once
// The frame rates a script's write of `FlxG.updateFramerate` or
// `FlxG.drawFramerate` is held to, with a warning. The engine takes any
// rate up to a thousand; the game narrows the range to its options', since
// a rate of one a second makes it crawl. The engine's own code is not held.

#include <cstdint>

namespace flixel {

struct FlxGScriptRates {
  static int32_t min;
  static int32_t max;
  // `value` held to the range; `name` is the static, for the warning.
  static int32_t held(const char* name, int32_t value);
};

}  // namespace flixel
