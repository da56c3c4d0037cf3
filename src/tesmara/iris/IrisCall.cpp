/*
 * Registers the call record with the runtime, so that code working by name can build one and reach
 * its three fields.
 */
#include "tesmara/iris/IrisCall.h"

#include "runtime/Bind.h"

namespace tesmara::iris {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<IrisCall>("tesmara.iris.IrisCall")
      .constructor<std::string, runtime::Dynamic, runtime::Dynamic>()
      .field("funName", &IrisCall::funName)
      .field("signature", &IrisCall::signature)
      .field("returnValue", &IrisCall::returnValue);
}

}  // namespace tesmara::iris
