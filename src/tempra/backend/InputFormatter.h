#pragma once
// Keys as text for the screen: a short display name for the key-binding
// menus, and the character a key types.

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace tempra::backend {

class InputFormatter : public runtime::Object {
  RUNTIME_OBJECT(InputFormatter)
 public:
  // "---" for no key and for codes the key table does not name.
  static std::string getKeyName(int32_t key);
  // Empty for keys that type nothing.
  static std::string keyFormatting(int32_t key);
};

}  // namespace tempra::backend
