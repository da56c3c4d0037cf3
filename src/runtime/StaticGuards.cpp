/*
 * Wraps or replaces the setters of a class's static fields, so that a refused write ends in an
 * error naming the field. Names the class has no static member for are skipped.
 */
#include "runtime/StaticGuards.h"

#include <utility>

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace runtime {

namespace {

// "Class.field", the class by its last name, as scripts mostly write it.
std::string label(const std::string& className, const char* field) {
  // "game.Camera" and "zoom" give "Camera.zoom"; a name without a dot is used whole.
  const size_t dot = className.rfind('.');
  return (dot == std::string::npos ? className : className.substr(dot + 1)) + "." + field;
}

}  // namespace

void StaticGuards::neverNull(const std::string& className, std::initializer_list<const char*> names) {
  ClassInfo* cls = Registry::defineClass(className);
  for (const char* name : names) {
    if (!cls->staticMember(Symbol(name))) continue;
    StaticInfo& s = cls->ownStatic(Symbol(name));
    // A field without a setter stays without one.
    if (!s.set) continue;
    // The old setter moves into the new one, which passes on any value but null.
    s.set = [set = std::move(s.set), shown = label(className, name)](const Dynamic& value) {
      if (value.isNull()) throw Error("A script cannot set " + shown + " to null: the engine needs it on every frame");
      set(value);
    };
  }
}

void StaticGuards::constant(const std::string& className, std::initializer_list<const char*> names) {
  ClassInfo* cls = Registry::defineClass(className);
  for (const char* name : names) {
    if (!cls->staticMember(Symbol(name))) continue;
    // The old setter is dropped, so even writing the present value throws.
    cls->ownStatic(Symbol(name)).set = [shown = label(className, name)](const Dynamic&) {
      throw Error(shown + " is a constant: a script cannot change it");
    };
  }
}

}  // namespace runtime
