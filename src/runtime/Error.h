#pragma once
// The runtime's thrown value: any Dynamic (a text, an object, an enum value),
// caught by type as `runtime::Error`. Script `throw` and engine misuse both
// travel this way.

#include <exception>
#include <string>
#include <vector>

#include "runtime/CallStack.h"
#include "runtime/Dynamic.h"

namespace runtime {

class Error : public std::exception {
 public:
  explicit Error(Dynamic value);
  explicit Error(const std::string& text) : Error(Dynamic(text)) {}
  explicit Error(const char* text) : Error(Dynamic(text)) {}

  const Dynamic& value() const noexcept { return value_; }
  const char* what() const noexcept override { return text_.c_str(); }
  // Where the error was raised, innermost first.
  std::vector<StackItem> stack() const { return CallStack::symbolize(frames_); }

 private:
  Dynamic value_;
  std::string text_;
  std::vector<void*> frames_;
};

}  // namespace runtime
