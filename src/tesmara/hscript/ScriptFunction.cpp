/*
 * Turns script-level calls into interpreter work or enum values. Parameter lists are reduced to
 * names and optional flags, from which the required count is taken, and `bindArguments` fits a
 * call's arguments to them. A script function passes its call to the interpreter by one of several
 * routes, depending on whether that interpreter is alive, running or closed; an enum constructor
 * builds its value itself and needs the interpreter just for errors and tracking.
 */
#include "tesmara/hscript/ScriptFunction.h"

#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/Interp.h"

namespace tesmara::hscript {
namespace {

// Raised by the constructor and lowered by the destructor of `ScriptFunction`; `live` reports it.
int64_t liveFunctions = 0;

}  // namespace

std::string countMessage(size_t count, int32_t required, const std::string& callee) {
  return "Invalid number of parameters. Got " + std::to_string(count) + ", required " +
         std::to_string(required) + callee;
}

// Anything but an array yields no parameters, and the order of the array is kept, since arguments
// are bound by position.
std::vector<Parameter> parametersOf(const Dynamic& arguments) {
  std::vector<Parameter> params;
  runtime::Array* list = arguments.asArray();
  if (!list) return params;
  static const runtime::Symbol nameField("name"), optField("opt");
  for (const Dynamic& a : list->items) {
    Dynamic name = runtime::Reflect::field(a, nameField);
    // Only null, false and 0 leave a parameter required.
    Dynamic opt = runtime::Reflect::field(a, optField);
    params.push_back({runtime::Symbol(name.toString()), !opt.isNull() && !(opt == Dynamic(0))});
  }
  return params;
}

int32_t requiredCount(const std::vector<Parameter>& params) {
  int32_t n = 0;
  for (const Parameter& p : params) n += p.optional ? 0 : 1;
  return n;
}

// Compares each name with those before it; an empty list counts as distinct.
bool distinctNames(const std::vector<Parameter>& params) {
  for (size_t i = 0; i < params.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (params[i].name == params[j].name) return false;
  return true;
}

std::vector<Dynamic> bindArguments(runtime::Args args, const std::vector<Parameter>& params,
                                   int32_t minArgs) {
  std::vector<Dynamic> bound;
  bound.reserve(params.size());
  int64_t extra = static_cast<int64_t>(args.size()) - minArgs;
  size_t next = 0;
  for (const Parameter& p : params) {
    // A required parameter short-circuits the test and leaves `extra` alone. With parameters ?a,
    // b, ?c, one of them required, and two arguments, `extra` starts at 1: a takes the first, b
    // the second, and c gets null.
    bool take = !p.optional || extra-- > 0;
    bound.push_back(take && next < args.size() ? args[next++] : Dynamic());
  }
  return bound;
}

const char* const ScriptFunction::calledAfterDestroy = "A script function was called after its script was destroyed";

ScriptFunction::ScriptFunction() { ++liveFunctions; }
ScriptFunction::~ScriptFunction() { --liveFunctions; }
int64_t ScriptFunction::live() { return liveFunctions; }

Dynamic ScriptFunction::call(runtime::Args args) {
  // Asked before the interpreter is taken hold of, which must not happen
  // while it is going.
  if (released || !interp) {
    // A closed interpreter that still exists and is not being destroyed decides the outcome
    // itself; otherwise the call fails with the fixed message.
    Interp* closedBy = interp.get();
    if (closedBy && !closedBy->dying()) return closedBy->callClosed(*this, args);
    throw runtime::Error(calledAfterDestroy);
  }
  // The strong reference keeps the interpreter alive until the call returns, even if the script
  // drops the others meanwhile.
  Ref<Interp> owner = interp.lock();
  // With no run active the call enters from outside and takes the interpreter's own entry path.
  if (owner->activeRuns == 0) return owner->callFromOutside(*this, args);
  // Called back from a game function while the script runs: script time
  // again.
  const runtime::ScriptBudget::Scope budget(&owner->budgetAccount);
  return owner->callFunction(*this, args);
}

Dynamic EnumConstructor::call(runtime::Args args) {
  if (static_cast<int32_t>(args.size()) < minArgs) {
    std::string message = countMessage(args.size(), minArgs, " for enum '" + enumName.toString() + "'");
    // The interpreter gets to report the error first; when it is gone, the same message is thrown
    // as a plain runtime error.
    if (Interp* owner = interp.get()) owner->error(ErrorDef::make(ErrorDef::ECustom, Dynamic(message)));
    throw runtime::Error(message);
  }
  // A full set of arguments is copied straight across. Otherwise missing optional ones become null
  // and surplus ones are dropped, so the value holds one entry per parameter.
  std::vector<Dynamic> bound = args.size() == params.size() ? std::vector<Dynamic>(args.begin(), args.end())
                                                            : bindArguments(args, params, minArgs);
  Dynamic value(runtime::make<EnumValue>(enumName, ctorName, index, runtime::makeArray(std::move(bound))));
  if (Interp* owner = interp.get()) owner->trackValue(value);
  return value;
}

}  // namespace tesmara::hscript
