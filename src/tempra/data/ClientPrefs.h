#pragma once
// The player's preferences. Only what the asset loader reads is here so far.

#include "runtime/Object.h"

namespace tempra::data {

class ClientPrefs : public runtime::Object {
  RUNTIME_OBJECT(ClientPrefs)
 public:
  // Loaded graphics move to GPU memory and drop their main-memory pixels.
  static bool gpuCaching;
};

}  // namespace tempra::data
