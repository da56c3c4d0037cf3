/*
 * Publishes the four drag rule constants to the runtime under the name flixel.CollisionDragRule,
 * so that scripts read the same numbers as the C++ code.
 */
#include "flixel/CollisionDragRule.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel {

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.CollisionDragRule")
      .staticField("NEVER_DRAG", &CollisionDragRule::NEVER_DRAG)
      .staticField("ALWAYS_DRAG", &CollisionDragRule::ALWAYS_DRAG)
      .staticField("DRAG_IF_IMMOVABLE", &CollisionDragRule::DRAG_IF_IMMOVABLE)
      .staticField("DRAG_IF_HEAVIER", &CollisionDragRule::DRAG_IF_HEAVIER);
}

}  // namespace flixel
