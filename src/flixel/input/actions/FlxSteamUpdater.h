#pragma once
// The input manager of the inert controller layer: every operation does
// nothing.

#include "flixel/input/IFlxInputManager.h"
#include "runtime/Object.h"

namespace flixel::input::actions {

class FlxSteamUpdater : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxSteamUpdater)
 public:
  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}

  double controllerTime = 0;
  double originTime = 0;
};

}  // namespace flixel::input::actions
