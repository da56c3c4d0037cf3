#pragma once
// The base of the bindings that report an x and a y value. Each axis is an
// input state that is pressed while the axis moves, so an analog trigger is
// matched like a digital one: MOVED as PRESSED, JUST_MOVED as JUST_PRESSED,
// STOPPED as RELEASED, JUST_STOPPED as JUST_RELEASED.

#include <cstdint>

#include "flixel/input/FlxInput.h"
#include "flixel/input/actions/FlxActionInput.h"

namespace flixel::input::actions {

// The trigger states of analog bindings; they share the input states' values.
class FlxAnalogState : public runtime::Object {
  RUNTIME_OBJECT(FlxAnalogState)
 public:
  static constexpr int32_t JUST_STOPPED = -1;
  static constexpr int32_t STOPPED = 0;
  static constexpr int32_t MOVED = 1;
  static constexpr int32_t JUST_MOVED = 2;

  static bool moved(int32_t s) { return s == MOVED || s == JUST_MOVED; }
  static bool justMoved(int32_t s) { return s == JUST_MOVED; }
  static bool justStopped(int32_t s) { return s == JUST_STOPPED; }
  static bool stopped(int32_t s) { return s == STOPPED || s == JUST_STOPPED; }
};

// Which axes decide whether an analog binding holds.
class FlxAnalogAxisMode : public runtime::Object {
  RUNTIME_OBJECT(FlxAnalogAxisMode)
 public:
  static constexpr int32_t X_AXIS = 0;
  static constexpr int32_t Y_AXIS = 1;
  static constexpr int32_t BOTH_AXES = 2;
  static constexpr int32_t EITHER_AXIS = 3;
};

class FlxActionInputAnalog : public FlxActionInput {
  RUNTIME_OBJECT(FlxActionInputAnalog)
 public:
  static constexpr bool A_X = true;
  static constexpr bool A_Y = false;

  void construct(FlxInputDevice device, int32_t inputID, int32_t trigger,
                 int32_t axis = FlxAnalogAxisMode::EITHER_AXIS, int32_t deviceID = -2);

  // Presses an axis that is not 0 (NaN included), releases one at 0.
  virtual void updateValues(double x, double y);
  bool checkAxis(bool isX, int32_t state) const;
  // The axis rule; when it holds, offers x and y to the action.
  bool check(FlxAction* action) override;

  int32_t axis = FlxAnalogAxisMode::EITHER_AXIS;
  double x = 0;
  double y = 0;
  runtime::Ref<FlxInput> xMoved;
  runtime::Ref<FlxInput> yMoved;

 protected:
  bool holds() const;
  bool eitherAxisHolds() const;
  void store(double newX, double newY) {
    y = newY;
    x = newX;
  }
};

}  // namespace flixel::input::actions
