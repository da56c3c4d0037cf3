#pragma once
// The trace output: lines "file:line: message" on standard output, through
// a function that the engine's log can replace and restore.

#include <functional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/PosInfos.h"

namespace runtime {

class Trace {
 public:
  using Function = std::function<void(const Dynamic& value, const PosInfos* pos)>;

  static void trace(const Dynamic& value, const PosInfos* pos = nullptr);
  // "%s:%d: %s", extra values appended with ", "; the message alone without
  // a position.
  static std::string formatOutput(const Dynamic& value, const PosInfos* pos);

  static const Function& function();
  static void setFunction(Function fn);
  // The function installed at start-up, which prints formatOutput lines.
  static Function standardFunction();
};

}  // namespace runtime

#define RUNTIME_TRACE(value)                \
  do {                                      \
    ::runtime::PosInfos pos_ = RUNTIME_POS; \
    ::runtime::Trace::trace((value), &pos_); \
  } while (0)
