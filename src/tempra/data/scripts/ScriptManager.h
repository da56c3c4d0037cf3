#pragma once
// An invisible game object with a slot for one instance, for scripts to
// reach by name.

#include "flixel/FlxBasic.h"

namespace tempra::data::scripts {

class ScriptManager : public flixel::FlxBasic {
  RUNTIME_OBJECT(ScriptManager)
 public:
  void construct();

  static runtime::Ref<ScriptManager> instance;
};

}  // namespace tempra::data::scripts
