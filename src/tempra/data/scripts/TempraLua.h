#pragma once
// The Lua host: one Lua script in its own state, called by function name.

#include "tempra/data/scripts/TempraScript.h"

namespace tempra::data::scripts {

class TempraLua : public TempraScript {
  RUNTIME_OBJECT(TempraLua)
 public:
  void construct() { scriptType = "lua"; }
};

}  // namespace tempra::data::scripts
