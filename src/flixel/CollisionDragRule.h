#pragma once
// Whether an object rides along with the object it collides with
// (`FlxObject.collisionXDrag`, `collisionYDrag`). Any other value never drags.

#include <cstdint>

namespace flixel {

struct CollisionDragRule {
  static constexpr int32_t NEVER_DRAG = 0;
  static constexpr int32_t ALWAYS_DRAG = 1;
  static constexpr int32_t DRAG_IF_IMMOVABLE = 2;
  // Immovable, or heavier than the object it carries.
  static constexpr int32_t DRAG_IF_HEAVIER = 3;
};

}  // namespace flixel
