#pragma once
// What screens and overlays share about their menu scripts: where a named
// script is looked for, loading it, and how a hook's result reads to the
// screen.

#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/OverrideStateScript.h"

namespace tempra::backend {

class MenuScript {
 public:
  using Script = data::scripts::OverrideStateScript;

  // The file of `folder` + name in any mod folder or the base assets; the
  // base path unchanged when there is none.
  static std::string path(const std::string& folder, const std::string& name);
  // The script of a file, or null when the file is not on disk.
  static runtime::Ref<Script> load(const std::string& file);
  // Calls a hook; Function_Halt and null read as Function_Continue, any
  // other result passes through. Without a script, Function_Continue.
  static runtime::Dynamic call(Script* script, const std::string& name, runtime::Array* args);
  // A one-element argument list, built only when there is a script to
  // receive it.
  static runtime::Dynamic callWith(Script* script, const std::string& name, runtime::Dynamic arg);
};

}  // namespace tempra::backend
