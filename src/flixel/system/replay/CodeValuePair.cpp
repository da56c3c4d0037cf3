/*
 * Registers the pair for scripts, with `code` and `value` as fields and both constructor arguments
 * defaulting to 0.
 */
#include "flixel/system/replay/CodeValuePair.h"

#include "runtime/Bind.h"

namespace flixel::system::replay {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CodeValuePair>("flixel.system.replay.CodeValuePair")
      .constructor<int32_t, int32_t>({0, 0})
      .field("code", &CodeValuePair::code)
      .field("value", &CodeValuePair::value);
}

}  // namespace flixel::system::replay
