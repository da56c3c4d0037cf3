#pragma once
// The Lua host: one Lua script in its own state, called by function name.
// This build has no Lua interpreter: every host is one whose script could
// not be loaded, without a Lua state. Its file is refused with one trace
// line, and calls answer Function_Continue, so a ".lua" file beside other
// scripts leaves the song playable.

#include <optional>
#include <string>
#include <vector>

#include "tempra/data/scripts/TempraScript.h"

namespace tempra::data::scripts {

class TempraLua : public TempraScript {
  RUNTIME_OBJECT(TempraLua)
 public:
  void construct() { scriptType = "lua"; }
  // The host of the Lua file at `path`, named after it unless a name is
  // given.
  void construct(const std::string& path, const std::optional<std::string>& name = {});

  // Without a Lua state: nothing is stored, read or run.
  void stop() override {}
  void set(const std::string& variable, runtime::Dynamic value) override {}
  runtime::Dynamic get(const std::string& variable) override { return {}; }
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override;

  // A dotted path given as its names: the first is a script object's tag
  // or else a field of the gameplay screen, each further name a field of
  // the value before it (a map's entry of that key). With `getProperty`
  // the walk stops before the last name and gives its holder; null once a
  // step finds nothing.
  static runtime::Dynamic getPropertyLoopThingWhatever(const std::vector<std::string>& path,
                                                       bool checkForTextsToo = true, bool getProperty = true);
};

}  // namespace tempra::data::scripts
