#pragma once
// One named static extension: `call(object, field name, arguments)` is asked
// for every method call a script makes while the entry is active in its
// interpreter, and gives the call's result, or null to decline it.

#include <string>

#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Symbol.h"

namespace tesmara::iris::utils {

using runtime::Dynamic;
using runtime::Ref;

class UsingEntry : public runtime::Object {
  RUNTIME_OBJECT(UsingEntry)
 public:
  runtime::Dynamic name;  // a String, or whatever the registering host gave
  runtime::Dynamic call;

  void construct(runtime::Dynamic entryName, runtime::Dynamic entryCall);
};

// The `call` of the entries made in C++. The interpreter hands them the
// method call's arguments in place; called as a function value they take
// (object, field name, argument array) like any other `call`.
class UsingHandler : public runtime::Function {
 public:
  virtual runtime::Dynamic handle(const runtime::Dynamic& o, runtime::Symbol f, runtime::Args args) = 0;
  runtime::Dynamic call(runtime::Args args) override;
  int32_t argCount() const override { return 3; }
};

// Calls the static function `f` of `cls` with `first` followed by `rest`;
// false, with `out` untouched, when `cls` has no static function of that
// name, or only one taking no parameters when `needsParameter` is set.
bool callStaticWith(const runtime::ClassInfo* cls, runtime::Symbol f, const runtime::Dynamic& first,
                    runtime::Args rest, runtime::Dynamic& out, bool needsParameter = false);

}  // namespace tesmara::iris::utils
