#pragma once
// The Lua host: one Lua script in its own state, called by function name.

#include <optional>
#include <string>

#include "tempra/data/scripts/TempraScript.h"

namespace tempra::data::scripts {

class TempraLua : public TempraScript {
  RUNTIME_OBJECT(TempraLua)
 public:
  void construct() { scriptType = "lua"; }
  // The host of the Lua file at `path`, named after it unless a name is
  // given.
  void construct(const std::string& path, const std::optional<std::string>& name = {}) {
    scriptType = "lua";
    scriptName = name.value_or(path);
  }
};

}  // namespace tempra::data::scripts
