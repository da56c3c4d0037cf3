#pragma once
// Where the script of a stage or a character is: an HScript file first
// ("hx", "hxs", "hscript", through the HScript host's own lookup), then a
// Lua file in the active mod, the mod root and the base assets. Stages also
// take HScript text that only an asset library holds.

#include <string>

#include "runtime/Object.h"

namespace tempra::data::scripts {

class TempraScript;

struct FoundScript {
  enum class Kind { None, HScriptFile, HScriptText, LuaFile };
  Kind kind = Kind::None;
  // The file, or the library ID the text came from.
  std::string path;
  std::string text;
};

class ScriptLookup {
 public:
  // `base` is a path without extension, such as "stages/" + name.
  static FoundScript find(const std::string& base, bool libraryText);
  // A host for what was found; null for nothing.
  static runtime::Ref<TempraScript> open(const FoundScript& found);
};

}  // namespace tempra::data::scripts
