#pragma once
// What the script-driven screen and overlay share: their construction
// around the base's script set-up and the hooks they wrap round each base
// step. `Base` is the screen or overlay base; `Shell` the class itself.

#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"

namespace tempra::states::editors {

template <class Shell>
struct HScriptShell {
  // Steps 1 to 4 of construction; the caller runs the base constructor
  // after, which resets the script name and flag but keeps the script.
  static void setUp(Shell* shell, const std::optional<std::string>& name) {
    if (name) Shell::currentGlobalScript = name;
    RUNTIME_TRACE(Shell::currentGlobalScript ? runtime::Dynamic(*Shell::currentGlobalScript)
                                             : runtime::Dynamic());
    shell->setUpScript(Shell::currentGlobalScript.value_or("Placeholder"));
    if (shell->script) shell->script->set("script", runtime::Dynamic(shell->script));
  }

  static void call(Shell* shell, const char* hook, std::initializer_list<runtime::Dynamic> values = {}) {
    if (!shell->script) return;
    auto list = runtime::makeArray(std::vector<runtime::Dynamic>(values));
    shell->script->call(hook, list.get());
  }

  static void beforeCreate(Shell* shell) {
    shell->instance = runtime::WeakRef<Shell>(shell);
    if (!shell->script) return;
    const runtime::Dynamic self{runtime::Ref<Shell>(shell)};
    shell->script->set("add", runtime::Reflect::getProperty(self, runtime::Symbol("add")));
    shell->script->set("game", self);
    call(shell, "create");
  }

  // The script is stopped and let go, so no later call reaches it.
  static void stop(Shell* shell) {
    if (!shell->script) return;
    call(shell, "onDestroy");
    shell->script->stop();
    shell->script = nullptr;
  }
};

}  // namespace tempra::states::editors
