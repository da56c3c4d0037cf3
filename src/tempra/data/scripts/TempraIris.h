#pragma once
// The HScript host: runs one script file or text and lets its owner call
// the script's functions and read and write its variables by name.

#include "tempra/data/scripts/TempraScript.h"

namespace tempra::data::scripts {

class TempraIris : public TempraScript {
  RUNTIME_OBJECT(TempraIris)
 public:
  void construct() { scriptType = "hscript"; }
};

}  // namespace tempra::data::scripts
