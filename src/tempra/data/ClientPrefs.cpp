#include "tempra/data/ClientPrefs.h"

#include "runtime/Bind.h"

namespace tempra::data {

bool ClientPrefs::gpuCaching = true;

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ClientPrefs>("tempra.data.ClientPrefs").staticField("gpuCaching", &ClientPrefs::gpuCaching);
}

}  // namespace tempra::data
