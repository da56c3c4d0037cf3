/*
 * Answers a script's questions about types by passing them to the runtime's class Type, except
 * where the value belongs to an enumeration declared in a script. Each enumeration function first
 * tries the script value and answers from its fields, then checks that the value is a native one,
 * and only then forwards it. The remaining functions are forwarded without a check of their own.
 */
#include "tesmara/hscript/proxy/ProxyType.h"

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/StaticsBuilder.h"
#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {
namespace {

using runtime::Args;
using runtime::Dynamic;

// EnumValue without a namespace is the script's own class here, not runtime::EnumValue; the result
// is null for anything else, native values included.
EnumValue* scriptEnum(const Dynamic& v) { return v.as<EnumValue>(); }

[[noreturn]] void wrongKind(const char* function, const char* expected, const Dynamic& v) {
  throw runtime::Error(std::string("ProxyType.") + function + " expects " + expected + ", not " + v.toString());
}

// The runtime's function of that name on the class `Type`.
Dynamic runtimeType(const char* function, Args args) {
  // Looked up by name on each call and not while registering, so Type may be registered after this
  // class.
  const runtime::ClassInfo* type = runtime::Registry::findClass("Type");
  const runtime::StaticInfo* s = type ? type->staticMember(runtime::Symbol(function)) : nullptr;
  if (!s || !s->call) throw runtime::Error(std::string("Type.") + function + " is not registered");
  return s->call(args);
}

Dynamic runtimeType(const char* function, const Dynamic& v) { return runtimeType(function, Args(&v, 1)); }

}  // namespace

// A script value stands in for its enumeration here, while on the native side the enumeration
// itself is expected and a value of it is refused.
Dynamic ProxyType::getEnumName(const Dynamic& e) {
  if (EnumValue* v = scriptEnum(e)) return v->enumName;
  if (!e.as<runtime::EnumInfo>()) wrongKind("getEnumName", "an enumeration or a script enum value", e);
  return runtimeType("getEnumName", e);
}

Dynamic ProxyType::enumEq(const Dynamic& a, const Dynamic& b) {
  EnumValue* x = scriptEnum(a);
  EnumValue* y = scriptEnum(b);
  // Two script values are compared by their own method. A mixed pair passes the check below and is
  // left to the runtime's function.
  if (x && y) return Dynamic(x->compare(y));
  for (const Dynamic* v : {&a, &b})
    if (!v->asEnum() && !scriptEnum(*v)) wrongKind("enumEq", "enumeration values", *v);
  Dynamic pair[] = {a, b};
  return runtimeType("enumEq", pair);
}

// As in the two functions below, the script value is tried first because the native check would
// refuse it.
Dynamic ProxyType::enumConstructor(const Dynamic& e) {
  if (EnumValue* v = scriptEnum(e)) return v->name;
  if (!e.asEnum()) wrongKind("enumConstructor", "an enumeration value", e);
  return runtimeType("enumConstructor", e);
}

Dynamic ProxyType::enumIndex(const Dynamic& e) {
  if (EnumValue* v = scriptEnum(e)) return Dynamic(v->index);
  if (!e.asEnum()) wrongKind("enumIndex", "an enumeration value", e);
  return runtimeType("enumIndex", e);
}

Dynamic ProxyType::enumParameters(const Dynamic& e) {
  if (EnumValue* v = scriptEnum(e)) return Dynamic(v->args);
  if (!e.asEnum()) wrongKind("enumParameters", "an enumeration value", e);
  return runtimeType("enumParameters", e);
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder builder("tesmara.hscript.proxy.ProxyType");
  // The rest is the runtime's own, argument for argument.
  struct Forwarded {
    const char* name;
    int arity;
  };
  for (Forwarded f : std::initializer_list<Forwarded>{
           {"typeof", 1}, {"getClass", 1}, {"getEnum", 1}, {"getSuperClass", 1}, {"getClassName", 1},
           {"resolveClass", 1}, {"resolveEnum", 1}, {"createInstance", 2}, {"createEmptyInstance", 1},
           {"createEnum", 3}, {"createEnumIndex", 3}, {"getInstanceFields", 1}, {"getClassFields", 1},
           {"getEnumConstructs", 1}, {"allEnums", 1}}) {
    // The lambda outlives the loop but copies only the pointer, which stays valid because it
    // points at a string literal.
    const char* name = f.name;
    builder.rawStaticMethod(name, f.arity, [name](Args a) { return runtimeType(name, a); });
  }
  // These five are left out of the list above because they need the script value branch.
  builder.staticMethod("getEnumName", &ProxyType::getEnumName)
      .staticMethod("enumEq", &ProxyType::enumEq)
      .staticMethod("enumConstructor", &ProxyType::enumConstructor)
      .staticMethod("enumIndex", &ProxyType::enumIndex)
      .staticMethod("enumParameters", &ProxyType::enumParameters);
}

}  // namespace tesmara::hscript
