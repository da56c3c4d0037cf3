#pragma once
// The input manager of action sets: owns them in order, records per device
// which set is active (one for the mouse, one for the keyboard, one for all
// gamepads or one per gamepad, the same for controllers of the controller
// layer), updates every set once per step, imports and exports the set
// document, and removes sets on state switches as its reset policy says.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/input/IFlxInputManager.h"
#include "flixel/input/actions/FlxActionSet.h"
#include "flixel/input/actions/FlxInputDevice.h"
#include "flixel/input/actions/ResetPolicy.h"
#include "flixel/util/FlxSignal.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::actions {

// Per-device activation as indices into the manager's sets; -1 is none.
class ActionSetRegister : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(ActionSetRegister)
 public:
  using SetList = std::vector<runtime::Ref<FlxActionSet>>;

  void construct();

  void activate(int32_t setIndex, FlxInputDevice device, int32_t deviceID = -2);
  void setActivate(int32_t setIndex, FlxInputDevice device, int32_t deviceID = -2, bool doActivate = true);
  void markActiveSets(SetList& sets);
  void syncDevice(FlxInputDevice device, SetList& sets);
  void update(SetList& sets);
  void changeSteamControllerActionSet(int32_t handle, int32_t setIndex, SetList* sets);
  void destroy() override;

  static void clearSetFromArray(int32_t setIndex, std::vector<int32_t>& list);
  static int32_t cheapChecksum(const std::vector<int32_t>* list);

  int32_t mouseSet = -1;
  int32_t keyboardSet = -1;
  int32_t gamepadAllSet = -1;
  int32_t steamControllerAllSet = -1;
  std::vector<int32_t> gamepadSets;
  std::vector<int32_t> steamControllerSets;

 private:
  // Grows the list to the id when needed; the new entries record no set, so
  // that no pad without an activation of its own turns a set on.
  static void setEntry(std::vector<int32_t>& list, int32_t id, int32_t value);
  void setActivatePads(std::vector<int32_t>& list, int32_t& allSet, int32_t firstActiveID, int32_t setIndex,
                       int32_t deviceID, int32_t value);
};

class FlxActionManager : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxActionManager)
 public:
  using SetList = ActionSetRegister::SetList;
  using DeviceSignal = util::FlxTypedSignal<void(FlxInputDevice, int32_t, std::string)>;

  ~FlxActionManager() override;
  void construct();

  bool addAction(FlxAction* action, int32_t setIndex = 0);
  bool addActions(const std::vector<runtime::Ref<FlxAction>>& actions, int32_t setIndex = 0);
  int32_t addSet(const runtime::Ref<FlxActionSet>& set);
  bool removeSet(FlxActionSet* set, bool destroy = true);
  bool removeAction(FlxAction* action, int32_t setIndex);
  void activateSet(int32_t setIndex, FlxInputDevice device, int32_t deviceID);
  void deactivateSet(int32_t setIndex, int32_t deviceID = -1);
  FlxActionSet* getSet(int32_t setIndex) const;
  std::string getSetName(int32_t setIndex) const;
  int32_t getSetIndex(const std::string& name) const;
  FlxActionSet* getSetActivatedForDevice(FlxInputDevice device, int32_t deviceID = -1) const;
  int32_t get_numSets() const { return sets ? static_cast<int32_t>(sets->size()) : 0; }

  // Takes the parsed document or its text; answers how many sets it added.
  // Never throws: text that does not parse is logged and adds nothing.
  int32_t initFromJson(const runtime::Dynamic& data,
                       const runtime::Ref<runtime::Function>& digitalCallback = nullptr,
                       const runtime::Ref<runtime::Function>& analogCallback = nullptr);
  std::string exportToJson() const;

  void onChange();
  void onDeviceConnected(gamepad::FlxGamepad* gamepad);
  void onDeviceDisconnected(gamepad::FlxGamepad* gamepad);
  void onSteamConnected(int32_t handle);
  void onSteamDisconnected(int32_t handle);
  void onStateSwitched();
  void updateSteamControllers() {}
  void updateSteamOrigins() {}

  void update() override;
  void reset() override {}
  void onFocus() override {}
  void onFocusLost() override {}
  void destroy() override;

  // None after `destroy`.
  std::optional<SetList> sets = SetList{};
  runtime::Ref<ActionSetRegister> register_;
  runtime::Ref<FlxActionSet> defaultSet;
  DeviceSignal deviceDisconnected;
  DeviceSignal deviceConnected;
  util::FlxTypedSignal<void(runtime::Dynamic)> inputsChanged;
  ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;

 private:
  void unlisten();
  int32_t indexOf(const FlxActionSet* set) const;
  FlxActionSet* setAt(int32_t index) const;

  std::vector<std::pair<runtime::Ref<util::FlxBaseSignal>, runtime::Ref<runtime::Function>>> listeners_;
};

}  // namespace flixel::input::actions
