#pragma once
// One HScript script: its source, configuration, parser, interpreter and
// parsed tree. It parses on the first run and offers a host what it needs:
// run the script, call a script function by name, read and write script
// variables, put the standard globals in, and tear the script down.
//
// The class also carries what every script shares: the scripts that have
// run, by name (so all can be destroyed at once); the five replaceable log
// functions, through which every warning, error and trace of the interpreter
// and of scripts goes; and the import and static-extension registries.

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/iris/IrisCall.h"
#include "tesmara/iris/IrisConfig.h"

namespace tesmara::hscript {
class Interp;
class Parser;
}  // namespace tesmara::hscript

namespace tesmara::iris {

namespace utils {
class UsingEntry;
}

class Iris : public runtime::Object {
  RUNTIME_OBJECT(Iris)
 public:
  Iris();
  ~Iris() override;

  Ref<IrisConfig> config;
  std::string scriptCode;
  Ref<hscript::Interp> interp;
  Ref<hscript::Parser> parser;
  Ref<hscript::Expr> expr;
  std::string interpErrStr;

  // `configValue`: an IrisConfig, an anonymous object with some of its
  // fields, or null (the name "Iris", preset and run at once). Errors of the
  // run leave the constructor.
  void construct(const std::string& code, const runtime::Dynamic& configValue = runtime::Dynamic());

  std::string get_name() const;
  // Parses when forced or when nothing is parsed yet. A destroyed script
  // has no parser left: a parse it needs then throws the same text as
  // `execute`.
  Ref<hscript::Expr> parse(bool force = false);
  // Runs the whole script and gives the value of its last expression.
  runtime::Dynamic execute();
  // Calls the function in the variable `fun`; never throws: every failure
  // goes to `Iris.error` and gives null.
  Ref<IrisCall> call(const std::string& fun, const runtime::Dynamic& args = runtime::Dynamic());
  // `call` for its result alone, without making the record: what the game
  // does every frame. Null where `call` gives no record.
  runtime::Dynamic callForValue(const std::string& fun, const runtime::Dynamic& args = runtime::Dynamic());
  bool exists(const std::string& name) const;
  runtime::Dynamic get(const std::string& name) const;
  void set(const std::string& name, const runtime::Dynamic& value, bool allowOverride = true);
  // "Std", "StringTools", "Math" and a "trace" that logs through `Iris.print`.
  void preset();
  // Unregisters the script, empties its interpreter (variables, imports,
  // locals, static extensions, and the captured locals of the functions it
  // made) and drops interpreter and parser.
  void destroy();

  static std::string fixScriptName(const std::string& name);
  static void destroyAll();

  // The scripts that have run, by name: a StringMap of Iris. Anything else
  // written here counts as an empty map.
  static runtime::Dynamic instances;

  // ---- Log ----
  // A record with `fileName` (the argument, or "Iris" for null), line -1,
  // "UnknownClass", "unknownFunction" and no `customParams`.
  static runtime::Dynamic getDefaultPos(const runtime::Dynamic& fileName = runtime::Dynamic());
  // Function values: logLevel(severity, x, pos); the others (x, pos). The
  // default short-hands call whatever `logLevel` holds at the time.
  static runtime::Dynamic logLevel;
  static runtime::Dynamic print;
  static runtime::Dynamic error;
  static runtime::Dynamic warn;
  static runtime::Dynamic fatal;
  // The default `logLevel`: one line to standard output.
  static void writeLogLine(const runtime::Dynamic& level, const runtime::Dynamic& x, const runtime::Dynamic& pos);
  // Calls a log static with (x, pos).
  static void log(const runtime::Dynamic& fn, const runtime::Dynamic& x, const runtime::Dynamic& pos);

  // ---- Import registry ----
  // Dotted paths that `import` refuses; a path may be listed twice.
  static std::vector<runtime::Dynamic> blockedImports;
  // What `import` of a path gives instead of its class; "Type" gives the
  // class ProxyType.
  static std::unordered_map<std::string, runtime::Dynamic> importProxies;
  // The named static extensions, "StringTools" and "Lambda" first: an
  // Array of UsingEntry.
  static runtime::Dynamic registeredUsingEntries;

  static void addBlocklistImport(const runtime::Dynamic& path);
  static bool isBlockedImport(const std::string& path);
  static void addProxyImport(const std::string& path, const runtime::Dynamic& value);
  static runtime::Dynamic getProxiedImport(const std::string& path);
  static Ref<utils::UsingEntry> registerUsingGlobal(const runtime::Dynamic& name, const runtime::Dynamic& call);

 private:
  // What `call` does: false where it makes no record, else the function
  // called and its result in `f` and `result`.
  bool callInto(const std::string& fun, const runtime::Dynamic& args, runtime::Dynamic& f, runtime::Dynamic& result);
  int32_t running_ = 0;  // nested `execute` calls in progress
};

}  // namespace tesmara::iris
