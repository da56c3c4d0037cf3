#pragma once
// The HScript host of a menu screen's or overlay's script: right after the
// script has run it asks the script whether it takes the screen over
// (`customMenu`), then hands it the current state and its group functions.

#include <optional>
#include <string>

#include "tempra/data/scripts/TempraIris.h"

namespace tempra::data::scripts {

class OverrideStateScript : public TempraIris {
  RUNTIME_OBJECT(OverrideStateScript)
 public:
  // `flag` is accepted and means nothing. `additionalVars` (a map or an
  // object) are globals defined before the script runs.
  void construct(const std::string& script, const std::optional<std::string>& name = std::string("Script"),
                 bool flag = true, const runtime::Dynamic& additionalVars = {});
  // The whole file as the script; the name defaults to the path. The caller
  // resolves the path and tests that the file exists; an unreadable file
  // gives an empty script.
  static runtime::Ref<OverrideStateScript> fromFile(const std::string& file,
                                                    const std::optional<std::string>& name = std::nullopt,
                                                    const runtime::Dynamic& additionalVars = {});

  // True when the script's `customMenu()` answered true or a non-zero
  // number; decided once, at construction.
  bool customMenu = false;
};

}  // namespace tempra::data::scripts
