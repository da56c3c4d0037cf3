#pragma once
// The HScript host: runs one script file or text and lets its owner call
// the script's functions and read and write its variables by name.

#include <optional>
#include <string>

#include "runtime/Map.h"
#include "tempra/data/scripts/TempraScript.h"

namespace tempra::data::scripts {

class TempraIris : public TempraScript {
  RUNTIME_OBJECT(TempraIris)
 public:
  void construct() { scriptType = "hscript"; }

  // The script file a base path names: for "hx", "hxs", "hscript" in turn,
  // the path itself when it already ends so, else the first of the mod
  // folders, "assets/shared/" and the asset libraries that holds path + "."
  // + extension. The path unchanged when none does.
  static std::string getPath(const std::string& path, bool global = true);

  // Runs the named script function only when the script defines it as a
  // function: `this` is `parent` and `variables` are set for the call and
  // put back after it. Null when nothing runs. A host holds no variables
  // until a program is loaded into it.
  virtual runtime::Dynamic executeFunc(const std::string& func, runtime::Array* args = nullptr,
                                       const runtime::Dynamic& parent = {},
                                       runtime::StringMap* variables = nullptr);
  // Whether the script has a variable of that name.
  virtual bool exists(const std::string& variable);
  runtime::Dynamic get(const std::string& variable) override;
  // Until a program runs in the host, its variables are what it was given.
  void set(const std::string& variable, runtime::Dynamic value) override;
  // A function the script does not define gives Function_Continue.
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override;
  void stop() override;
  // A host for the script file at `path`, named after the file unless a
  // name is given. The text is parsed at once; a parse error is kept in
  // `parsingException`, as is an unreadable file.
  static runtime::Ref<TempraIris> fromFile(const std::string& path, const std::optional<std::string>& name = {});

  // Given to every host when it is created.
  static runtime::Ref<runtime::StringMap> defaultVars;
  // The HScript file extensions, in the order they are looked for.
  static runtime::Ref<runtime::Array> exts;
  // The error that parsing the script raised; null when it parsed.
  runtime::Dynamic parsingException;

  // A host for script source held in memory (an asset library's text).
  static runtime::Ref<TempraIris> fromString(const std::string& text, const std::string& name = "Script");

  // Sends the interpreter's warnings, errors and prints to the game: each
  // becomes "[" file "]: WARN: " (or ERROR, TRACE) line " -> " text on the
  // running gameplay state's debug text, warnings and errors also on the
  // engine log, and the value itself still reaches the console through the
  // front object's `logLevel`. Start-up runs it once, before any script.
  static void InitLogger();

 private:
  runtime::Ref<runtime::StringMap> variables_ = runtime::make<runtime::StringMap>();
};

}  // namespace tempra::data::scripts
