/*
 * Registers the console's flags and operations by name, so that scripts can set the flags and call
 * the operations.
 */
#include "flixel/system/frontEnds/ConsoleFrontEnd.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

RUNTIME_REGISTER() {
  // Shared by every operation below. It stores nothing, so an object registered through it is not
  // kept alive here, and the caller gets null back.
  auto nothing = [](ConsoleFrontEnd*, runtime::Args) { return runtime::Dynamic(); };
  runtime::ClassBuilder<ConsoleFrontEnd>("flixel.system.frontEnds.ConsoleFrontEnd")
      .constructor<>()
      .field("autoPause", &ConsoleFrontEnd::autoPause)
      .field("stepAfterCommand", &ConsoleFrontEnd::stepAfterCommand)
      .rawMethod("registerFunction", 2, nothing)
      .rawMethod("registerObject", 2, nothing)
      .rawMethod("registerClass", 1, nothing)
      .rawMethod("registerEnum", 1, nothing)
      .rawMethod("removeByAlias", 1, nothing)
      .rawMethod("removeFunction", 1, nothing)
      .rawMethod("removeObject", 1, nothing)
      .rawMethod("removeClass", 1, nothing)
      .rawMethod("removeEnum", 1, nothing);
}

}  // namespace flixel::system::frontEnds
