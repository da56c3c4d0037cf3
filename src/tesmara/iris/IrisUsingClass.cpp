/*
 * Registers the marker by name alone, so that classes can list it as an interface.
 */
#include "tesmara/iris/IrisUsingClass.h"

#include "runtime/Registry.h"

namespace tesmara::iris {

const char* const IrisUsingClass::kName = "tesmara.iris.IrisUsingClass";

RUNTIME_REGISTER() { runtime::Registry::defineClass(IrisUsingClass::kName); }

}  // namespace tesmara::iris
