/*
 * Formats a value with its source position and passes it to one replaceable output function, which
 * starts out as the standard printer.
 */
#include "runtime/Trace.h"

#include <cstdio>

#include "runtime/Array.h"

namespace runtime {
namespace {

Trace::Function& current() {
  static Trace::Function fn = Trace::standardFunction();
  return fn;
}

}  // namespace

std::string Trace::formatOutput(const Dynamic& value, const PosInfos* pos) {
  std::string text = value.toString();
  if (!pos) return text;
  if (Array* extra = pos->customParams.asArray())
    for (const auto& v : extra->items) text += ", " + v.toString();
  char head[64];
  std::snprintf(head, sizeof head, ":%d: ", pos->lineNumber);
  return pos->fileName + head + text;
}

void Trace::trace(const Dynamic& value, const PosInfos* pos) {
  const Function& fn = current();
  // An empty function installed through setFunction silences the trace.
  if (fn) fn(value, pos);
}

const Trace::Function& Trace::function() { return current(); }

void Trace::setFunction(Function fn) { current() = std::move(fn); }

Trace::Function Trace::standardFunction() {
  return [](const Dynamic& value, const PosInfos* pos) {
    std::string line = formatOutput(value, pos);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each line, so the output is already out if the program stops abruptly.
    std::fflush(stdout);
  };
}

}  // namespace runtime
