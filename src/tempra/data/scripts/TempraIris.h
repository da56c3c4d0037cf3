#pragma once
// The HScript host: runs one script file or text on an interpreter whose
// parent object is the state current at load time, gives it the default
// variables, and lets its owner call the script's functions and read and
// write its variables by name.

#include <optional>
#include <string>

#include "runtime/Map.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tesmara/iris/Iris.h"

namespace flixel::addons::display {
class FlxRuntimeShader;
}

namespace tempra::data::scripts {

class TempraIris : public TempraScript {
  RUNTIME_OBJECT(TempraIris)
 public:
  // A host without a script: it answers as a stopped one.
  void construct() { scriptType = "hscript"; }
  // Builds the host and runs the script's top-level code. A null name is
  // "Script"; `additionalVars` (a map or an object of names to values)
  // replace default variables of the same name before the code runs.
  void construct(const std::string& script, const std::optional<std::string>& name,
                 const runtime::Dynamic& additionalVars = {});

  // The script file a base path names: for "hx", "hxs", "hscript" in turn,
  // the path itself when it already ends so, else the first of the mod
  // folders, "assets/shared/" and the asset libraries that holds path + "."
  // + extension. The path unchanged when none does.
  static std::string getPath(const std::string& path, bool global = true);

  // A host for the script file at `path`, named after the file unless a
  // name is given. A file that cannot be read (or that the content rule
  // refuses) gives a host with nothing defined and the reason in
  // `parsingException`.
  static runtime::Ref<TempraIris> fromFile(const std::string& path, const std::optional<std::string>& name = {},
                                           const runtime::Dynamic& additionalVars = {});
  // A host for script source held in memory (an asset library's text).
  static runtime::Ref<TempraIris> fromString(const std::string& text, const std::string& name = "Script",
                                             const runtime::Dynamic& additionalVars = {});

  // Runs the top-level code; an error of any kind is kept in
  // `parsingException`, shown in red on a running song's debug text and
  // traced. Null after an error.
  runtime::Dynamic tryExecute();

  // Calls a script function with `this` set to `theObject` and the
  // `extraVars` set for the call, each put back (or left null) after it.
  // `theObject` is written into `extraVars` as "this". Null when the name
  // holds no function; an error goes to standard output only and gives null.
  virtual runtime::Dynamic executeFunc(const std::string& func, runtime::Array* args = nullptr,
                                       const runtime::Dynamic& theObject = {},
                                       runtime::StringMap* extraVars = nullptr);
  // Whether the script has a global of that name, even one holding null.
  virtual bool exists(const std::string& variable);
  runtime::Dynamic get(const std::string& variable) override;
  void set(const std::string& variable, runtime::Dynamic value) override;
  // A missing function, a failed call and a null result all give
  // Function_Continue.
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override;
  // Destroys the front object; later calls answer as for a missing function.
  void stop() override;
  void setDefaultVars() override;

  // A runtime shader from "shaders/" + name + ".frag" and ".vert" (mod
  // folders first); a missing file stands for the default source, and a
  // shader that fails to build gives one of the default sources.
  static runtime::Ref<flixel::addons::display::FlxRuntimeShader> newShader(
      const std::optional<std::string>& fragFile = {}, const std::optional<std::string>& vertFile = {});

  // Sends the interpreter's warnings, errors and prints to the game: each
  // becomes "[" file "]: WARN: " (or ERROR, TRACE) line " -> " text on the
  // running gameplay state's debug text, warnings and errors also on the
  // engine log, and the value itself still reaches the console through the
  // front object's `logLevel`. Start-up runs it once, before any script.
  static void InitLogger();

  // Values the gameplay state records for its scripts; no host reads it.
  static runtime::Ref<runtime::StringMap> defaultVars;
  // The HScript file extensions, in the order they are looked for.
  static runtime::Ref<runtime::Array> exts;

  // The front object; null without a script and after `stop`.
  runtime::Ref<tesmara::iris::Iris> _script;
  // The text of the error that ended the first run; null when it succeeded.
  runtime::Dynamic parsingException;
};

}  // namespace tempra::data::scripts
