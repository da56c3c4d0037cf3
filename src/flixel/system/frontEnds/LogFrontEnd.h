#pragma once
// The engine's log, reached as `FlxG.log`. An entry goes to the listeners of
// its style's `onLog` and is thrown when the style says so. A warning or an
// error that nobody listens to is also written to standard error, so that
// failures are never lost.

#include "runtime/Dynamic.h"
#include "runtime/PosInfos.h"
#include "runtime/Trace.h"

namespace flixel::system::debug::log {
class LogStyle;
}

namespace flixel::system::frontEnds {

class LogFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(LogFrontEnd)
 public:
  using LogStyle = flixel::system::debug::log::LogStyle;

  void construct();

  void add(const runtime::Dynamic& data, const runtime::PosInfos* pos = nullptr);
  void warn(const runtime::Dynamic& data, const runtime::PosInfos* pos = nullptr);
  void error(const runtime::Dynamic& data, const runtime::PosInfos* pos = nullptr);
  void notice(const runtime::Dynamic& data, const runtime::PosInfos* pos = nullptr);
  // A null style logs as NORMAL; `fireOnce` is accepted and unused.
  void advanced(const runtime::Dynamic& data, LogStyle* style = nullptr, bool fireOnce = false,
                const runtime::PosInfos* pos = nullptr);
  void clear() {}

  bool set_redirectTraces(bool value);
  // Stands in for the trace function while traces are redirected.
  void processTraceData(const runtime::Dynamic& data, const runtime::PosInfos* pos);

  bool redirectTraces = false;
  runtime::Trace::Function _standardTraceFunction;
};

// The position record as scripts see it (an object with `fileName`,
// `lineNumber`, `className`, `methodName`, `customParams`), and back.
runtime::Dynamic posInfosToDynamic(const runtime::PosInfos* pos);
bool posInfosFromDynamic(const runtime::Dynamic& value, runtime::PosInfos& out);

}  // namespace flixel::system::frontEnds
