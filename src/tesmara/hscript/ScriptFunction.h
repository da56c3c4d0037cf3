#pragma once
// The function values a script makes: a function with its body, parameters
// and the locals it captured, and the constructor of a script enumeration
// that takes arguments. Both accept any number of arguments and check and
// pad them the same way. They hold their interpreter weakly: the interpreter
// owns the variables that hold them, not the other way round.

#include <string>
#include <vector>

#include "runtime/Function.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/hscript/Locals.h"

namespace tesmara::hscript {

class Interp;

struct Parameter {
  runtime::Symbol name;
  bool optional = false;
};

// The parameters of an `Argument` array; a parameter is optional when its
// `opt` holds.
std::vector<Parameter> parametersOf(const Dynamic& arguments);
int32_t requiredCount(const std::vector<Parameter>& params);
bool distinctNames(const std::vector<Parameter>& params);

class ScriptFunction : public runtime::Function {
 public:
  ScriptFunction();
  ~ScriptFunction() override;

  Dynamic name;  // a String, or null for an anonymous function
  Ref<Expr> body;
  std::vector<Parameter> params;
  int32_t minArgs = 0;
  bool distinctParams = true;  // no two parameters share a name
  Locals captured;
  runtime::WeakRef<Interp> interp;
  bool released = false;  // cut loose by `Interp::releaseFunctions`

  Dynamic call(runtime::Args args) override;
  int32_t argCount() const override { return static_cast<int32_t>(params.size()); }

  // How many script functions exist right now.
  static int64_t live();
  // The error of a call after the script was destroyed.
  static const char* const calledAfterDestroy;
};

class EnumConstructor : public runtime::Function {
 public:
  Dynamic enumName;
  Dynamic ctorName;
  int32_t index = 0;
  std::vector<Parameter> params;
  int32_t minArgs = 0;
  runtime::WeakRef<Interp> interp;

  Dynamic call(runtime::Args args) override;
  int32_t argCount() const override { return static_cast<int32_t>(params.size()); }
};

// The arguments a call binds when their count differs from the parameters'
// (at least `minArgs` of them): one per parameter, a required parameter
// taking the next argument, an optional one the next while there are more
// arguments than required ones and null otherwise; extra arguments are
// dropped.
std::vector<Dynamic> bindArguments(runtime::Args args, const std::vector<Parameter>& params, int32_t minArgs);

// "Invalid number of parameters. Got <count>, required <required>" and the
// callee's part (" for function 'f'", " for enum 'E'" or nothing).
std::string countMessage(size_t count, int32_t required, const std::string& callee);

}  // namespace tesmara::hscript
