#pragma once
// The connected gamepads as `FlxG.gamepads`: one gamepad per device of the
// platform's device list, made when the device appears and destroyed when it
// goes; all of them updated once per step; queries over every pad at once;
// and the two settings every pad and mapping reads (the global dead zone and
// the accept mode).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/input/IFlxInputManager.h"
#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadAcceptMode.h"
#include "flixel/util/FlxSignal.h"
#include "platform/app/GameInput.h"
#include "runtime/Array.h"

namespace flixel::input::gamepad {

class FlxGamepadManager : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxGamepadManager)
 public:
  using GamepadSignal = util::FlxTypedSignal<void(FlxGamepad*)>;
  using Device = FlxGamepad::Device;

  // Listens to the device list and makes a gamepad for every device that
  // is already in it.
  void construct();

  static platform::app::GameInput& _gameInput() { return platform::app::GameInput::current(); }

  // The pad in that slot of `_activeGamepads`; null for a negative id or one
  // past the end.
  FlxGamepad* getByID(int32_t id) const;
  // The first pad, in id order, with a button down or an axis away from 0.
  FlxGamepad* getFirstActiveGamepad() const;
  int32_t getFirstActiveGamepadID() const;
  // Appended to the array given (a new one when none is).
  runtime::Ref<runtime::Array> getActiveGamepadIDs(runtime::Ref<runtime::Array> ids = nullptr) const;
  runtime::Ref<runtime::Array> getActiveGamepads(runtime::Ref<runtime::Array> gamepads = nullptr) const;
  // Connected pads, idle ones included.
  int32_t get_numActiveGamepads() const;

  bool anyButton(int32_t state = FlxInputState::PRESSED) const;
  bool anyInput() const;
  bool anyPressed(int32_t inputID) const { return anyHasState(inputID, FlxInputState::PRESSED); }
  bool anyJustPressed(int32_t inputID) const { return anyHasState(inputID, FlxInputState::JUST_PRESSED); }
  bool anyJustReleased(int32_t inputID) const { return anyHasState(inputID, FlxInputState::JUST_RELEASED); }
  // A pad without a button for the id does not count.
  bool anyHasState(int32_t inputID, int32_t state) const;
  // The first value that is not 0, in id order.
  double anyMovedXAxis(const FlxTypedGamepadAnalogStick* stick) const;
  double anyMovedYAxis(const FlxTypedGamepadAnalogStick* stick) const;

  // The pad of that id, made when there is none; null for a negative id.
  FlxGamepad* createByID(int32_t id, std::optional<FlxGamepadModel> model = std::nullopt);
  void removeByID(int32_t id);
  void addGamepad(const Device& device);
  void removeGamepad(const platform::app::GameInputDevice* device);
  int32_t findGamepadIndex(const platform::app::GameInputDevice* device) const;
  // Lower case, without "-" and "_", then the first rule that matches.
  static FlxGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);

  void update() override;
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  void destroy() override;

  runtime::Ref<FlxGamepad> firstActive;
  runtime::Ref<FlxGamepad> lastActive;
  // Replaces every pad's own dead zone when set.
  std::optional<double> globalDeadZone;
  GamepadSignal deviceConnected;
  GamepadSignal deviceDisconnected;
  // Which face button ACCEPT and CANCEL stand for, on every mapping.
  FlxGamepadAcceptMode acceptMode = FlxGamepadAcceptMode::BOTTOM;
  // By id; null where no pad is connected.
  std::vector<runtime::Ref<FlxGamepad>> _gamepads;
  // In the order pads took a slot; a removed pad leaves a null slot that the
  // next new pad takes.
  std::vector<runtime::Ref<FlxGamepad>> _activeGamepads;

 private:
  int32_t freeID() const;

  platform::input::EventDispatcher<platform::app::GameInputEvent>::Id addedListener_ = 0;
  platform::input::EventDispatcher<platform::app::GameInputEvent>::Id removedListener_ = 0;
  bool listening_ = false;
};

}  // namespace flixel::input::gamepad
