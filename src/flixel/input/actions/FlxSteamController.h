#pragma once
// The controller layer for controllers driven through a vendor input
// library. No such library is part of this build, so the layer is inert:
// nothing is connected, no handle exists, commands do nothing. The action
// code that refers to it runs unchanged.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/input/actions/DigitalActionData.h"
#include "flixel/input/actions/FlxSteamControllerMetadata.h"
#include "runtime/Function.h"

namespace flixel::input::actions {

class FlxSteamController : public runtime::Object {
  RUNTIME_OBJECT(FlxSteamController)
 public:
  static constexpr double CONTROLLER_CONNECT_POLL_TIME = 0.25;
  static constexpr double ORIGIN_DATA_POLL_TIME = 1.0;
  // Null until `init`.
  static runtime::Ref<runtime::Object> controllers;
  static runtime::Ref<runtime::Function> onControllerConnect;
  static runtime::Ref<runtime::Function> onOriginUpdate;

  static int32_t get_MAX_CONTROLLERS() { return 0; }
  static int32_t get_MAX_ORIGINS() { return 0; }

  static void init();
  static void clear() {}
  static int32_t getActionSetHandle(const std::string&) { return -1; }
  static int32_t getCurrentActionSet(int32_t) { return -1; }
  static void activateActionSet(int32_t, int32_t) {}
  static int32_t getFirstActiveHandle() { return -1; }
  static std::vector<int32_t> getConnectedControllers() { return {}; }
  static runtime::Dynamic getAnalogActionData(int32_t, int32_t, runtime::Dynamic) { return {}; }
  static runtime::Ref<DigitalActionData> getDigitalActionData(int32_t, int32_t);
  static int32_t getAnalogActionHandle(const std::string&) { return -1; }
  static int32_t getDigitalActionHandle(const std::string&) { return -1; }
};

}  // namespace flixel::input::actions
