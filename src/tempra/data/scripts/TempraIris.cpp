#include "tempra/data/scripts/TempraIris.h"

#include "runtime/Bind.h"

namespace tempra::data::scripts {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraIris>("tempra.data.scripts.TempraIris", "tempra.data.scripts.TempraScript");
}

}  // namespace tempra::data::scripts
