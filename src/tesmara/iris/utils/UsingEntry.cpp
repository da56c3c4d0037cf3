/*
 * Carries a script's method call to a C++ extension: `call` unpacks the generic argument list for
 * `handle`, and a handler can pass the call to a class's static function through `callStaticWith`,
 * which puts the receiver first.
 */
#include "tesmara/iris/utils/UsingEntry.h"

#include <vector>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"

namespace tesmara::iris::utils {

using runtime::Dynamic;

void UsingEntry::construct(Dynamic entryName, Dynamic entryCall) {
  name = std::move(entryName);
  call = std::move(entryCall);
}

Dynamic UsingHandler::call(runtime::Args args) {
  static const Dynamic none;
  const Dynamic& o = args.size() > 0 ? args[0] : none;
  runtime::Symbol f(args.size() > 1 ? args[1].toString() : std::string());
  // A third argument that is missing or not an array means a call without arguments.
  runtime::Array* rest = args.size() > 2 ? args[2].asArray() : nullptr;
  return handle(o, f, rest ? runtime::Args(rest->items) : runtime::Args());
}

bool callStaticWith(const runtime::ClassInfo* cls, runtime::Symbol f, const Dynamic& first, runtime::Args rest,
                    Dynamic& out, bool needsParameter) {
  const runtime::StaticInfo* s = cls ? cls->staticMember(f) : nullptr;
  if (!s) return false;
  Dynamic held;
  if (!s->call) {
    // A static field that holds a function value.
    if (!s->get) return false;
    // Read once and held, so the value checked here is the very one called below.
    held = s->get();
    runtime::Function* fn = held.asFunction();
    if (!fn || (needsParameter && fn->argCount() == 0)) return false;
  } else if (needsParameter && s->arity == 0) {
    // A function without parameters has no place for the receiver.
    return false;
  }
  // The receiver becomes the first argument: "abc" with 1 and 2 calls f("abc", 1, 2).
  std::vector<Dynamic> args;
  args.reserve(rest.size() + 1);
  args.push_back(first);
  args.insert(args.end(), rest.begin(), rest.end());
  out = s->call ? s->call(args) : runtime::Reflect::callMethod(Dynamic(cls), held, args);
  return true;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<UsingEntry>("tesmara.iris.utils.UsingEntry")
      .constructor<Dynamic, Dynamic>()
      .field("name", &UsingEntry::name)
      .field("call", &UsingEntry::call);
}

}  // namespace tesmara::iris::utils
