#pragma once
// A named group of digital and analog actions. Only an active set updates
// its actions, so activating another set switches which bindings the game
// listens to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/input/actions/FlxActionAnalog.h"
#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/util/IFlxDestroyable.h"

namespace flixel::input::actions {

class FlxActionSet : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxActionSet)
 public:
  using DigitalList = std::vector<runtime::Ref<FlxActionDigital>>;
  using AnalogList = std::vector<runtime::Ref<FlxActionAnalog>>;

  void construct(std::string name, std::optional<DigitalList> digitalActions = std::nullopt,
                 std::optional<AnalogList> analogActions = std::nullopt);

  // Null for null data and for a set object without a usable "name".
  static runtime::Ref<FlxActionSet> fromJson(const runtime::Dynamic& data,
                                             const runtime::Ref<runtime::Function>& digitalCallback = nullptr,
                                             const runtime::Ref<runtime::Function>& analogCallback = nullptr);

  bool add(FlxAction* action);
  bool remove(FlxAction* action, bool destroy = true);
  virtual void update();
  void destroy() override;
  std::string toJson() const;

  void attachSteamController(int32_t handle, bool attach = true);
  void attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType);

  std::string name;
  // None after `destroy`.
  std::optional<DigitalList> digitalActions;
  std::optional<AnalogList> analogActions;
  bool active = true;
};

}  // namespace flixel::input::actions
