#pragma once
// Where a trace or log call was made. Call sites fill it through RUNTIME_POS.

#include <string>

#include "runtime/Dynamic.h"

namespace runtime {

// Every member has its default, so a position may name only its first few.
struct PosInfos {
  std::string fileName{};
  int lineNumber = 0;
  std::string className{};
  std::string methodName{};
  Dynamic customParams{};  // an Array of extra values, or null
};

}  // namespace runtime

#define RUNTIME_POS (::runtime::PosInfos{__FILE__, __LINE__, {}, __func__, {}})
