#pragma once
// One binding of an input action: what it watches, which state of it makes
// the binding hold, and the matching rule between the two. Bindings that
// keep their own input state only press or release it, once per evaluation
// of their action, so each just-state lasts exactly one evaluation.

#include <cstdint>

#include "flixel/input/actions/FlxInputDevice.h"
#include "flixel/input/actions/FlxInputType.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace flixel::input::actions {

class FlxAction;

class FlxActionInput : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxActionInput)
 public:
  void construct(FlxInputType type, FlxInputDevice device, int32_t inputID, int32_t trigger,
                 int32_t deviceID = -2);

  virtual void update() {}
  // Marks the binding dead; its action drops it at its next evaluation.
  void destroy() override { destroyed = true; }
  virtual bool check(FlxAction* action);
  // Whether an input state satisfies a trigger state.
  bool compareState(int32_t triggerState, int32_t inputState) const;

  FlxInputType type = FlxInputType::DIGITAL;
  FlxInputDevice device = FlxInputDevice::UNKNOWN;
  int32_t deviceID = -2;
  bool destroyed = false;
  int32_t inputID = 0;
  int32_t trigger = 0;
};

}  // namespace flixel::input::actions
