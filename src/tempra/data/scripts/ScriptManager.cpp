/*
 * Constructing the object only hides it and never fills the static slot, which starts null and is
 * registered for scripts by name.
 */
#include "tempra/data/scripts/ScriptManager.h"

#include "runtime/Bind.h"

namespace tempra::data::scripts {

runtime::Ref<ScriptManager> ScriptManager::instance;

void ScriptManager::construct() {
  set_visible(false);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ScriptManager>("tempra.data.scripts.ScriptManager", "flixel.FlxBasic")
      .constructor<>()
      .staticField("instance", &ScriptManager::instance);
}

}  // namespace tempra::data::scripts
