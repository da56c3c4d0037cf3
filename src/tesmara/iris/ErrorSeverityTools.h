#pragma once
// The label and the palette colour of each severity, for the script log and,
// through `using`, for scripts.

#include <cstdint>
#include <string>

#include "runtime/Dynamic.h"
#include "tesmara/iris/ErrorSeverity.h"

namespace tesmara::iris {

class ErrorSeverityTools {
 public:
  // "UNKNOWN" for null, "" for NONE, else the constructor's name.
  static std::string getPrefix(const runtime::Dynamic& severity);
  // An index into the terminal's 256-colour palette: 9, 3, 1, 1; 0 for
  // anything else.
  static int32_t getColor(const runtime::Dynamic& severity);

  static runtime::Dynamic value(ErrorSeverity severity);
};

}  // namespace tesmara::iris
