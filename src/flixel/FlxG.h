#pragma once
// The engine's global access point: the front ends every part of the engine
// reaches. They are made during static initialisation and are ready once
// `main` runs.

#include "runtime/Object.h"

namespace flixel::system::frontEnds {
class DebuggerFrontEnd;
class LogFrontEnd;
}  // namespace flixel::system::frontEnds

namespace flixel {

class FlxG : public runtime::Object {
  RUNTIME_OBJECT(FlxG)
 public:
  static runtime::Ref<system::frontEnds::LogFrontEnd> log;
  static runtime::Ref<system::frontEnds::DebuggerFrontEnd> debugger;
};

}  // namespace flixel
