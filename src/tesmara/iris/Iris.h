#pragma once
// The script front object's class. What exists of it so far is its
// replaceable log function for warnings: the interpreter reports every
// warning through `Iris::warn`, and a host assigns another function (in C++
// or by name through reflection) to send warnings somewhere else.

#include "runtime/Dynamic.h"

namespace tesmara::iris {

class Iris : public runtime::Object {
  RUNTIME_OBJECT(Iris)
 public:
  // A function of (message, position record or null). The default writes
  // "[WARN:" file ":" line "]: " and the message, with any `customParams`
  // appended after commas, to standard output; a line of -1 is left out and
  // a missing position reads as the file "Iris" with line -1.
  static runtime::Dynamic warn;
};

}  // namespace tesmara::iris
