/*
 * Registers the severities with the runtime, named in the order of their declaration.
 */
#include "tesmara/iris/ErrorSeverity.h"

#include "runtime/Bind.h"

namespace tesmara::iris {

RUNTIME_REGISTER() { runtime::defineEnum<ErrorSeverity>("tesmara.iris.ErrorSeverity", {"NONE", "WARN", "ERROR", "FATAL"}); }

}  // namespace tesmara::iris
