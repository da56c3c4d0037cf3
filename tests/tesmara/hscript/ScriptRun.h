#pragma once
// Runs script source in an interpreter for tests and describes what came
// out: a value with its kind, or the message of what was thrown.

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "tesmara/hscript/Interp.h"

namespace hscript_test {

using runtime::Dynamic;
using runtime::Ref;
using tesmara::hscript::Interp;

// Parses with the front object's options and runs in `interp` (a fresh one
// when null); errors pass through.
Dynamic run(const std::string& source, Interp* interp = nullptr);

// "Int 3", "Float 1000", "String a1", "Bool true", "null", or the text of
// any other value; "error: " and the message when running throws (an
// interpreter error without its position, any other value by its text).
std::string outcome(const std::string& source, Interp* interp = nullptr);
std::string describe(const Dynamic& v);

// The message of what running throws, or "" when it runs.
std::string failure(const std::string& source, Interp* interp = nullptr);

// Collects what reaches `Iris.warn` while it lives, and puts the previous
// function back afterwards.
class WarnLog {
 public:
  WarnLog();
  ~WarnLog();
  std::vector<std::string> messages;
  std::vector<Dynamic> positions;

 private:
  Dynamic previous_;
};

}  // namespace hscript_test
