/*
 * Lets scripts reach the debugger settings, signals and operations by name. Writes to the two
 * switches by name go through the setters, which store the value and return it; the operations
 * share a lambda that returns null.
 */
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

// Neither setter dispatches its signal: there is no overlay to react.
bool DebuggerFrontEnd::set_drawDebug(bool value) {
  // The argument is returned whether or not it changed anything, so an assignment can be used as
  // an expression.
  if (drawDebug != value) drawDebug = value;
  return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
  if (visible != value) visible = value;
  return value;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DebuggerFrontEnd> builder("flixel.system.frontEnds.DebuggerFrontEnd");
  // The signals get a getter and no setter here: scripts can listen on them but are offered no way
  // to replace them.
  builder.info()->ownField(runtime::Symbol("drawDebugChanged")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<DebuggerFrontEnd*>(o)->drawDebugChanged.signal());
  };
  builder.info()->ownField(runtime::Symbol("visibilityChanged")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<DebuggerFrontEnd*>(o)->visibilityChanged.signal());
  };
  // Calls such as track hand back null, so a caller must not count on a result.
  auto nothing = [](DebuggerFrontEnd*, runtime::Args) { return runtime::Dynamic(); };
  builder.constructor<>()
      .field("precision", &DebuggerFrontEnd::precision)
      .field("toggleKeys", &DebuggerFrontEnd::toggleKeys)
      .field("drawDebug", &DebuggerFrontEnd::drawDebug)
      .setter("drawDebug", &DebuggerFrontEnd::set_drawDebug)
      .field("visible", &DebuggerFrontEnd::visible)
      .setter("visible", &DebuggerFrontEnd::set_visible)
      .rawMethod("addButton", 5, nothing)
      .rawMethod("removeButton", 2, nothing)
      .rawMethod("addTrackerProfile", 1, nothing)
      .rawMethod("track", 2, nothing)
      .rawMethod("setLayout", 1, nothing)
      .rawMethod("resetLayout", 0, nothing);
}

}  // namespace flixel::system::frontEnds
