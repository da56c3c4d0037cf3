#pragma once
// The connected gamepads, by id, as `FlxG.gamepads`: updates their buttons
// once per step and answers which pad is active and whether any pad has an
// input in a state. The device layer reports pads with `createByID` and
// `removeByID`; both announce the change through the two signals.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/input/IFlxInputManager.h"
#include "flixel/input/gamepad/FlxGamepad.h"
#include "flixel/input/gamepad/FlxGamepadAcceptMode.h"
#include "flixel/util/FlxSignal.h"

namespace flixel::input::gamepad {

class FlxGamepadManager : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxGamepadManager)
 public:
  using GamepadSignal = util::FlxTypedSignal<void(FlxGamepad*)>;

  // The pad at that index of the list of active pads; null at or past its
  // end and for negative indices.
  FlxGamepad* getByID(int32_t id) const;
  // The first pad, in id order, with a button down or an axis away from 0.
  FlxGamepad* getFirstActiveGamepad() const;
  int32_t getFirstActiveGamepadID() const;
  bool anyHasState(int32_t inputID, int32_t state) const;
  int32_t get_numActiveGamepads() const { return static_cast<int32_t>(_activeGamepads.size()); }

  // A pad connected under `id` (an existing one is returned as it is).
  FlxGamepad* createByID(int32_t id, runtime::Dynamic model = {},
                         runtime::Ref<mappings::FlxTypedGamepadMapping> mapping = nullptr);
  void removeByID(int32_t id);

  void update() override;
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  void destroy() override;

  // Replaces every pad's own dead zone when set.
  std::optional<double> globalDeadZone;
  // Which face button ACCEPT and CANCEL stand for, on every mapping.
  FlxGamepadAcceptMode acceptMode = FlxGamepadAcceptMode::BOTTOM;
  GamepadSignal deviceConnected;
  GamepadSignal deviceDisconnected;
  // By id; null where no pad is connected.
  std::vector<runtime::Ref<FlxGamepad>> _gamepads;
  // The connected pads in the order they connected.
  std::vector<runtime::Ref<FlxGamepad>> _activeGamepads;
};

}  // namespace flixel::input::gamepad
