#pragma once
// The HScript host of a menu screen's or overlay's script: right after the
// script has run it asks the script whether it takes the screen over
// (`customMenu`), then hands it the current state and its group functions.
//
// Until the interpreter runs a host's text, the host's globals are the
// variables it was given; a call runs the global of that name when it
// holds a function.

#include <optional>
#include <string>

#include "runtime/Map.h"
#include "tempra/data/scripts/TempraIris.h"

namespace tempra::data::scripts {

class OverrideStateScript : public TempraIris {
  RUNTIME_OBJECT(OverrideStateScript)
 public:
  // `flag` is accepted and means nothing. `additionalVars` (an object) are
  // globals defined before the script runs.
  void construct(const std::string& script, const std::string& name = "Script", bool flag = true,
                 const runtime::Dynamic& additionalVars = {});
  // The whole file as the script; the name defaults to the path. The caller
  // resolves the path and tests that the file exists; an unreadable file
  // gives an empty script.
  static runtime::Ref<OverrideStateScript> fromFile(const std::string& file,
                                                    const std::optional<std::string>& name = std::nullopt,
                                                    const runtime::Dynamic& additionalVars = {});

  void set(const std::string& variable, runtime::Dynamic value) override;
  runtime::Dynamic get(const std::string& variable) override;
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override;

  // True when the script's `customMenu()` answered true or a non-zero
  // number; decided once, at construction.
  bool customMenu = false;
  // The script's text.
  std::string source;

 private:
  runtime::Ref<runtime::StringMap> globals_ = runtime::make<runtime::StringMap>();
};

}  // namespace tempra::data::scripts
