/*
 * Registers the mouse record for scripts, with position, button and wheel as fields and all four
 * constructor arguments defaulting to 0.
 */
#include "flixel/system/replay/MouseRecord.h"

#include "runtime/Bind.h"

namespace flixel::system::replay {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<MouseRecord>("flixel.system.replay.MouseRecord")
      .constructor<int32_t, int32_t, int32_t, int32_t>({0, 0, 0, 0})
      .field("x", &MouseRecord::x)
      .field("y", &MouseRecord::y)
      .field("button", &MouseRecord::button)
      .field("wheel", &MouseRecord::wheel);
}

}  // namespace flixel::system::replay
