#pragma once
// What the controller layer keeps about one controller.

#include <cstdint>

#include "flixel/input/FlxInput.h"
#include "runtime/Object.h"

namespace flixel::input::actions {

class FlxSteamControllerMetadata : public runtime::Object {
  RUNTIME_OBJECT(FlxSteamControllerMetadata)
 public:
  void construct() { connected = runtime::make<FlxInput>(0); }

  int32_t handle = -1;
  int32_t actionSet = -1;
  bool active = false;
  runtime::Ref<FlxInput> connected;
};

}  // namespace flixel::input::actions
