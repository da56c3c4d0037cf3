/*
 * Turns two axis values into press states and decides from them whether the binding holds.
 * updateValues presses or releases one state per axis and stores the numbers; check then applies
 * the axis mode and trigger through holds, and offers the stored numbers to the action. The update
 * has to come first in each evaluation, or check would judge the previous movement.
 */
#include "flixel/input/actions/FlxActionInputAnalog.h"

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxAction.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::input::actions {

namespace State = FlxInputState;

void FlxActionInputAnalog::construct(FlxInputDevice device_, int32_t inputID_, int32_t trigger_,
                                     int32_t axis_, int32_t deviceID_) {
  FlxActionInput::construct(FlxInputType::ANALOG, device_, inputID_, trigger_, deviceID_);
  axis = axis_;
  x = y = 0;
  // Both states must exist before the first update or check, which use them without testing for
  // null.
  xMoved = runtime::make<FlxInput>(0);
  yMoved = runtime::make<FlxInput>(1);
}

void FlxActionInputAnalog::updateValues(double newX, double newY) {
  // `!= 0` is also true for NaN: a broken axis reads as moving.
  if (newX != 0)
    xMoved->press();
  else
    xMoved->release();
  if (newY != 0)
    yMoved->press();
  else
    yMoved->release();
  store(newX, newY);
}

bool FlxActionInputAnalog::checkAxis(bool isX, int32_t state) const {
  return compareState(state, isX ? xMoved->current : yMoved->current);
}

// Treats the two axes as one control. JUST_MOVED needs one axis to start while the other rests or
// starts too: if x leaves 0 while y is already moving, the control was moving before and the
// answer is false. JUST_STOPPED mirrors this, so x returning to 0 while y still moves does not
// count.
bool FlxActionInputAnalog::eitherAxisHolds() const {
  const int32_t X = xMoved->current, Y = yMoved->current;
  const bool xRests = compareState(State::RELEASED, X), yRests = compareState(State::RELEASED, Y);
  switch (trigger) {
    case FlxAnalogState::MOVED:
      return compareState(State::PRESSED, X) || compareState(State::PRESSED, Y);
    case FlxAnalogState::STOPPED:
      // One resting axis is enough, so with x at 0.5 and y at 0 both MOVED and STOPPED hold.
      return xRests || yRests;
    case FlxAnalogState::JUST_MOVED: {
      const bool xJust = X == State::JUST_PRESSED, yJust = Y == State::JUST_PRESSED;
      return (xJust && yJust) || (xJust && yRests) || (yJust && xRests);
    }
    case FlxAnalogState::JUST_STOPPED: {
      const bool xJust = X == State::JUST_RELEASED, yJust = Y == State::JUST_RELEASED;
      return (xJust && yJust) || (xJust && yRests) || (yJust && xRests);
    }
    default:
      return false;
  }
}

bool FlxActionInputAnalog::holds() const {
  switch (axis) {
    case FlxAnalogAxisMode::X_AXIS:
      return checkAxis(A_X, trigger);
    case FlxAnalogAxisMode::Y_AXIS:
      return checkAxis(A_Y, trigger);
    case FlxAnalogAxisMode::BOTH_AXES:
      // For a just-state both axes must change in the same evaluation; x starting one evaluation
      // before y never satisfies JUST_MOVED here.
      return checkAxis(A_X, trigger) && checkAxis(A_Y, trigger);
    case FlxAnalogAxisMode::EITHER_AXIS:
      return eitherAxisHolds();
    default:
      return false;
  }
}

bool FlxActionInputAnalog::check(FlxAction* action) {
  if (!holds()) return false;
  if (action) {
    // Only an empty value is filled, and a stored 0 counts as filled. The action walks its list
    // from the end, so if A and then B were added and both hold, B writes first and A's values are
    // ignored.
    if (!action->_x) action->_x = x;
    if (!action->_y) action->_y = y;
  }
  return true;
}

RUNTIME_REGISTER() {
  // These are static because the builder receives their addresses, which must stay valid after
  // this block ends.
  static constexpr int32_t justStopped = FlxAnalogState::JUST_STOPPED, stopped = FlxAnalogState::STOPPED,
                           moved = FlxAnalogState::MOVED, justMoved = FlxAnalogState::JUST_MOVED;
  runtime::StaticsBuilder("flixel.input.actions.FlxAnalogState")
      .staticField("JUST_STOPPED", &justStopped)
      .staticField("STOPPED", &stopped)
      .staticField("MOVED", &moved)
      .staticField("JUST_MOVED", &justMoved)
      .staticMethod("get_moved", &FlxAnalogState::moved)
      .staticMethod("get_justMoved", &FlxAnalogState::justMoved)
      .staticMethod("get_justStopped", &FlxAnalogState::justStopped)
      .staticMethod("get_stopped", &FlxAnalogState::stopped);
  static constexpr int32_t xAxis = FlxAnalogAxisMode::X_AXIS, yAxis = FlxAnalogAxisMode::Y_AXIS,
                           bothAxes = FlxAnalogAxisMode::BOTH_AXES,
                           eitherAxis = FlxAnalogAxisMode::EITHER_AXIS;
  runtime::StaticsBuilder("flixel.input.actions.FlxAnalogAxisMode")
      .staticField("X_AXIS", &xAxis)
      .staticField("Y_AXIS", &yAxis)
      .staticField("BOTH_AXES", &bothAxes)
      .staticField("EITHER_AXIS", &eitherAxis);
  static constexpr bool aX = FlxActionInputAnalog::A_X, aY = FlxActionInputAnalog::A_Y;
  runtime::ClassBuilder<FlxActionInputAnalog>("flixel.input.actions.FlxActionInputAnalog",
                                              "flixel.input.actions.FlxActionInput")
      .constructor<FlxInputDevice, int32_t, int32_t, int32_t, int32_t>({FlxAnalogAxisMode::EITHER_AXIS, -2})
      .staticField("A_X", &aX)
      .staticField("A_Y", &aY)
      .field("axis", &FlxActionInputAnalog::axis)
      .field("x", &FlxActionInputAnalog::x)
      .field("y", &FlxActionInputAnalog::y)
      .field("xMoved", &FlxActionInputAnalog::xMoved)
      .field("yMoved", &FlxActionInputAnalog::yMoved)
      .method("updateValues", &FlxActionInputAnalog::updateValues)
      .method("checkAxis", &FlxActionInputAnalog::checkAxis);
}

}  // namespace flixel::input::actions
