#pragma once
// The back end of the debugger's command console: one parser and one
// interpreter, the names commands can use (registered objects and
// functions), the field names of an object, and console output to the log.
// Nothing sets it up but a call of `init` by name.
//
// The interpreter is the script interpreter, so it reaches classes only as
// the script hosts do: classes hidden from scripts stay out of reach, and a
// script that gets here by name gains nothing a script has not.

#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Object.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"

namespace flixel::system::debug::console {

// The console's interpreter: fields are read and written as properties, and
// it can list the names it knows.
class Interp : public tesmara::hscript::Interp {
  RUNTIME_OBJECT(Interp)
 public:
  // Reading or writing a field of null raises the invalid-access error
  // naming the field.
  runtime::Dynamic get(const runtime::Dynamic& o, runtime::Symbol f) override;
  runtime::Dynamic set(const runtime::Dynamic& o, runtime::Symbol f, const runtime::Dynamic& v) override;
  // The local names, then the global ones.
  runtime::Ref<runtime::Array> getGlobals() const;
  // The items of an iterator (anything with `hasNext` and `next`), in order.
  static runtime::Ref<runtime::Array> toArray(const runtime::Dynamic& iterator);
};

class ConsoleUtil : public runtime::Object {
  RUNTIME_OBJECT(ConsoleUtil)
 public:
  static runtime::Ref<tesmara::hscript::Parser> parser;
  static runtime::Ref<Interp> interp;

  static void init();
  // One trailing ";" goes; parse errors pass to the caller.
  static runtime::Ref<tesmara::hscript::Expr> parseCommand(std::string command);
  static runtime::Dynamic runCommand(const std::string& command);
  static runtime::Dynamic runExpr(const runtime::Ref<tesmara::hscript::Expr>& expr);
  // Null and objects (classes, texts and arrays included) are registered;
  // numbers, booleans, functions and enumeration values are not.
  static void registerObject(const std::string& alias, const runtime::Dynamic& object);
  // Only functions are registered.
  static void registerFunction(const std::string& alias, const runtime::Dynamic& func);
  static void removeByAlias(const std::string& alias);
  // The field names of an object, or the static ones of a class, with
  // accessors folded into their properties.
  static std::vector<std::string> getFields(const runtime::Dynamic& object);
  // Case-blind alphabetical order, names starting with "_" last.
  static std::vector<std::string> sortFields(std::vector<std::string> fields);
  static void log(const runtime::Dynamic& data);
};

}  // namespace flixel::system::debug::console
