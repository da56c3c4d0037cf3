#include "tempra/data/scripts/TempraLua.h"

#include "runtime/Bind.h"

namespace tempra::data::scripts {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraLua>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .constructor<std::string, std::optional<std::string>>({runtime::Dynamic()});
}

}  // namespace tempra::data::scripts
