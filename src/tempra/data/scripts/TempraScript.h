#pragma once
// The common base of the mod script hosts, Lua and HScript. Owners (the
// gameplay state, stages, characters, notes, screens) hold scripts as this
// type and only run functions, read and write variables, trace and stop.

#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "tempra/data/scripts/ScriptStarts.h"

namespace tempra::data::scripts {

class TempraScript : public runtime::Object {
  RUNTIME_OBJECT(TempraScript)
 public:
  // Only hosts build one; both names start empty.
  void construct() {}

  // The script's name in messages; a file's path for a file script.
  std::string scriptName;
  // "hscript" or "lua".
  std::string scriptType;

  // The base versions of stop, set, get and call raise "Not implemented":
  // every host overrides them.
  virtual void stop();
  virtual void scriptTrace(const std::string& text);
  virtual void set(const std::string& variable, runtime::Dynamic value);
  virtual runtime::Dynamic get(const std::string& variable);
  // Null args count as none. A missing function, or one that returns
  // nothing, gives Function_Continue; script errors never leave a host.
  virtual runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr);
  // Writes, through `set`, the variables every script starts with: the
  // song, its modifiers and the gameplay state's flags (only inside a
  // gameplay state), then the preferences, the song clock, the result
  // constants and the engine's version. Each host runs it once while it is
  // built.
  virtual void setDefaultVars();

 protected:
  // The host's place among the scripts running at once, held while it runs.
  RunningScript running;
};

}  // namespace tempra::data::scripts
