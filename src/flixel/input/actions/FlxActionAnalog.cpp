/*
 * Builds analog bindings and reports their result to a callback. The add helpers each make one
 * binding and pass it through add into the base list, returning the action so that calls can be
 * chained. check lets the base class evaluate, which also fills _x and _y from the bindings that
 * hold, and then calls the callback with the action itself, so the callback can read x and y from
 * its argument.
 */
#include "flixel/input/actions/FlxActionAnalog.h"

#include "flixel/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "flixel/input/actions/FlxActionInputAnalogGamepad.h"
#include "flixel/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "flixel/input/actions/FlxActionInputAnalogMousePosition.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace flixel::input::actions {

void FlxActionAnalog::construct(std::optional<std::string> name_, runtime::Ref<runtime::Function> callback_) {
  FlxAction::construct(FlxInputType::ANALOG, name_.value_or(""));
  callback = std::move(callback_);
}

FlxActionAnalog* FlxActionAnalog::add(const runtime::Ref<FlxActionInputAnalog>& input) {
  addGenericInput(input);
  return this;
}

FlxActionAnalog* FlxActionAnalog::addGamepad(int32_t inputID, int32_t trigger, int32_t axis,
                                             int32_t gamepadID) {
  return add(runtime::make<FlxActionInputAnalogGamepad>(inputID, trigger, axis, gamepadID));
}

// invertY comes before invertX here and in the binding's constructor; both are bool, so swapping
// them would still compile.
FlxActionAnalog* FlxActionAnalog::addMouseMotion(int32_t trigger, int32_t axis, int32_t pixelsPerUnit,
                                                 double deadZone, bool invertY, bool invertX) {
  return add(runtime::make<FlxActionInputAnalogMouseMotion>(trigger, axis, pixelsPerUnit, deadZone, invertY,
                                                            invertX));
}

// buttonID is -1 for left, -2 for middle and -3 for right. With another number the binding never
// sees a held button, so both of its axes stay at 0.
FlxActionAnalog* FlxActionAnalog::addMouseClickAndDragMotion(int32_t buttonID, int32_t trigger, int32_t axis,
                                                             int32_t pixelsPerUnit, double deadZone,
                                                             bool invertY, bool invertX) {
  return add(runtime::make<FlxActionInputAnalogClickAndDragMouseMotion>(
      buttonID, trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
}

FlxActionAnalog* FlxActionAnalog::addMousePosition(int32_t trigger, int32_t axis) {
  return add(runtime::make<FlxActionInputAnalogMousePosition>(trigger, axis));
}

std::string FlxActionAnalog::toString() const {
  // Shows an unset value as null, where get_x and get_y would give 0; an action with no holding
  // binding therefore ends in "x/y:null,null".
  auto text = [](const std::optional<double>& v) {
    return v ? runtime::num::formatFloat(*v) : std::string("null");
  };
  return FlxAction::toString() + " x/y:" + text(_x) + "," + text(_y);
}

bool FlxActionAnalog::check() {
  const bool result = FlxAction::check();
  // A kept answer counts too: if update and then check run in one step while a binding holds, the
  // callback runs twice although the bindings were evaluated once.
  if (result && callback) {
    // Keeps the action alive through the call, in case the callback drops the last outside
    // reference to it.
    runtime::Ref<FlxActionAnalog> self(this);
    // A separate reference, because a callback that destroys the action resets the callback field
    // while the function is still running.
    runtime::Ref<runtime::Function> fn = callback;
    const runtime::Dynamic arg(static_cast<runtime::Object*>(this));
    fn->call(runtime::Args(&arg, 1));
  }
  return result;
}

void FlxActionAnalog::update() {
  // A fresh evaluation clears x and y itself; clearing them before a kept
  // answer would leave the action triggered with no values.
  check();
}

void FlxActionAnalog::destroy() {
  callback.reset();
  FlxAction::destroy();
}

// The default lists repeat those of the C++ declarations and fill the trailing parameters; for
// addGamepad, 3 is EITHER_AXIS and -2 the gamepadID. Change both places together.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionAnalog>("flixel.input.actions.FlxActionAnalog",
                                         "flixel.input.actions.FlxAction")
      .constructor<std::optional<std::string>, runtime::Ref<runtime::Function>>({"", runtime::Dynamic()})
      .field("callback", &FlxActionAnalog::callback)
      .getter("x", &FlxActionAnalog::get_x)
      .getter("y", &FlxActionAnalog::get_y)
      .method("get_x", &FlxActionAnalog::get_x)
      .method("get_y", &FlxActionAnalog::get_y)
      .method("add", &FlxActionAnalog::add)
      .method("addGamepad", &FlxActionAnalog::addGamepad, {3, -2})
      .method("addMouseMotion", &FlxActionAnalog::addMouseMotion, {3, 10, 0.1, false, false})
      .method("addMouseClickAndDragMotion", &FlxActionAnalog::addMouseClickAndDragMotion,
              {3, 10, 0.1, false, false})
      .method("addMousePosition", &FlxActionAnalog::addMousePosition, {3})
      .method("toString", &FlxActionAnalog::toString)
      .method("check", &FlxActionAnalog::check)
      .method("update", &FlxActionAnalog::update)
      .method("destroy", &FlxActionAnalog::destroy);
}

}  // namespace flixel::input::actions
