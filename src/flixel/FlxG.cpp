#include "flixel/FlxG.h"

#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel {

using system::frontEnds::DebuggerFrontEnd;
using system::frontEnds::LogFrontEnd;

// Defined together, in the order the front ends are created.
runtime::Ref<LogFrontEnd> FlxG::log = runtime::make<LogFrontEnd>();
runtime::Ref<DebuggerFrontEnd> FlxG::debugger = runtime::make<DebuggerFrontEnd>();

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxG>("flixel.FlxG")
      .staticField("log", &FlxG::log)
      .staticField("debugger", &FlxG::debugger);
}

}  // namespace flixel
