#pragma once
// Access to fields and methods by name, on class instances (through the
// registry), anonymous objects, classes (their statics), enumerations (their
// constructors) and strings (their members, in UTF-16 units).
//
// Two modes: property access runs `get_`/`set_` accessors where a class has
// them; plain field access bypasses them. Unknown names read null and
// writes to them are ignored (the write answers false, so a script host can
// warn), except on anonymous objects, which take new fields.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace runtime {

class ClassInfo;

class Reflect {
 public:
  static Dynamic getProperty(const Dynamic& obj, Symbol name);
  // False when nothing took the value because the instance's class (or, on
  // a class, its statics) has nothing registered under that name; true
  // otherwise, also for a write on null.
  static bool setProperty(const Dynamic& obj, Symbol name, const Dynamic& value);
  static Dynamic field(const Dynamic& obj, Symbol name);
  static bool setField(const Dynamic& obj, Symbol name, const Dynamic& value);
  // The class a dropped write was made on: the instance's, or the class
  // itself for its statics; null for anything else.
  static const ClassInfo* classOfWrite(const Dynamic& obj);
  // True the first time a write of a script to that class and name was
  // dropped, so each is warned about once; past a bounded number of such
  // pairs none is reported any more.
  static bool firstDroppedWrite(const ClassInfo* cls, std::string_view name);

  static bool hasField(const Dynamic& obj, Symbol name);
  // Anonymous objects: their fields in order; instances: the registered
  // fields of the class and its bases.
  static std::vector<std::string> fields(const Dynamic& obj);
  static bool deleteField(const Dynamic& obj, Symbol name);

  // Calls a function value; `thisObj` is kept for callers that pass it.
  static Dynamic callMethod(const Dynamic& thisObj, const Dynamic& fn, Args args);
  // Looks a method (or a field holding a function) up by name and calls it.
  // Throws when there is nothing callable of that name.
  static Dynamic call(const Dynamic& obj, Symbol name, Args args);

  static bool isFunction(const Dynamic& v);
  static bool isObject(const Dynamic& v);
  static bool compareMethods(const Dynamic& a, const Dynamic& b);
  // -1, 0 or 1: numbers numerically, strings by character codes.
  static int compare(const Dynamic& a, const Dynamic& b);
};

}  // namespace runtime
