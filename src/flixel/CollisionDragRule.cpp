#include "flixel/CollisionDragRule.h"

#include "runtime/Bind.h"

namespace flixel {

namespace {

// Scripts read the rules as constants of the class.
class CollisionDragRuleStatics : public runtime::Object {
  RUNTIME_OBJECT(CollisionDragRuleStatics)
};

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CollisionDragRuleStatics>("flixel.CollisionDragRule")
      .staticField("NEVER_DRAG", &CollisionDragRule::NEVER_DRAG)
      .staticField("ALWAYS_DRAG", &CollisionDragRule::ALWAYS_DRAG)
      .staticField("DRAG_IF_IMMOVABLE", &CollisionDragRule::DRAG_IF_IMMOVABLE)
      .staticField("DRAG_IF_HEAVIER", &CollisionDragRule::DRAG_IF_HEAVIER);
}

}  // namespace flixel
