#include "flixel/system/frontEnds/DebuggerFrontEnd.h"

#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DebuggerFrontEnd>("flixel.system.frontEnds.DebuggerFrontEnd")
      .field("precision", &DebuggerFrontEnd::precision);
}

}  // namespace flixel::system::frontEnds
