/*
 * Registers the watch operations for scripts, all with one shared handler that ignores its
 * arguments and returns a null value. Script calls to them therefore still resolve, and a new
 * operation needs just one more line with its name and argument count.
 */
#include "flixel/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

RUNTIME_REGISTER() {
  auto nothing = [](WatchFrontEnd*, runtime::Args) { return runtime::Dynamic(); };
  runtime::ClassBuilder<WatchFrontEnd>("flixel.system.frontEnds.WatchFrontEnd")
      .constructor<>()
      .rawMethod("add", 3, nothing)
      .rawMethod("remove", 2, nothing)
      .rawMethod("addQuick", 2, nothing)
      .rawMethod("removeQuick", 1, nothing)
      .rawMethod("addExpression", 2, nothing)
      .rawMethod("removeExpression", 1, nothing)
      .rawMethod("addFunction", 2, nothing)
      .rawMethod("removeFunction", 1, nothing)
      .rawMethod("addMouse", 0, nothing)
      .rawMethod("removeMouse", 0, nothing);
}

}  // namespace flixel::system::frontEnds
