/*
 * Builds on/off bindings for keys, mouse buttons, the wheel, gamepads and other pressable inputs,
 * and runs a callback while the action is on. Each helper wraps its arguments in one binding and
 * hands it to add, which uses the base list and returns the action for chaining. check takes the
 * base answer for the step and then calls the callback with the action as its argument. addInput
 * has two routes, one for C++ callers and one for calls through the runtime.
 */
#include "flixel/input/actions/FlxActionDigital.h"

#include "flixel/input/actions/FlxActionInputDigitalGamepad.h"
#include "flixel/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "flixel/input/actions/FlxActionInputDigitalKeyboard.h"
#include "flixel/input/actions/FlxActionInputDigitalMouse.h"
#include "flixel/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "runtime/Bind.h"

namespace flixel::input::actions {

void FlxActionDigital::construct(std::optional<std::string> name_,
                                 runtime::Ref<runtime::Function> callback_) {
  FlxAction::construct(FlxInputType::DIGITAL, name_.value_or(""));
  callback = std::move(callback_);
}

FlxActionDigital* FlxActionDigital::add(const runtime::Ref<FlxActionInputDigital>& input) {
  addGenericInput(input);
  return this;
}

FlxActionDigital* FlxActionDigital::addKey(int32_t key, int32_t trigger) {
  return add(runtime::make<FlxActionInputDigitalKeyboard>(key, trigger));
}

FlxActionDigital* FlxActionDigital::addMouse(int32_t buttonID, int32_t trigger) {
  return add(runtime::make<FlxActionInputDigitalMouse>(buttonID, trigger));
}

FlxActionDigital* FlxActionDigital::addMouseWheel(bool positive, int32_t trigger) {
  return add(runtime::make<FlxActionInputDigitalMouseWheel>(positive, trigger));
}

FlxActionDigital* FlxActionDigital::addGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID) {
  return add(runtime::make<FlxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
}

FlxActionDigital* FlxActionDigital::addInput(IFlxInput* input, int32_t trigger) {
  return add(runtime::make<FlxActionInputDigitalIFlxInput>(input, trigger));
}

bool FlxActionDigital::check() {
  // Stored first, so the value returned is the one found before the callback ran, whatever the
  // callback changes.
  const bool result = FlxAction::check();
  // Tests the answer, not whether it is new: three checks in one step with the action on run the
  // callback three times.
  if (result && callback) {
    // Held: the callback may destroy this action.
    runtime::Ref<FlxActionDigital> self(this);
    // destroy resets the callback field, so this reference keeps the function alive until its call
    // returns.
    runtime::Ref<runtime::Function> fn = callback;
    const runtime::Dynamic arg(static_cast<runtime::Object*>(this));
    fn->call(runtime::Args(&arg, 1));
  }
  return result;
}

void FlxActionDigital::destroy() {
  // Dropped before the bindings are destroyed, so a check made during the teardown cannot reach
  // the callback.
  callback.reset();
  FlxAction::destroy();
}

namespace {
// The runtime counterpart of addInput: it passes on a runtime object where the C++ method takes an
// IFlxInput pointer, which is a plain interface and not a runtime object.
FlxActionDigital* addInputObject(FlxActionDigital* self, runtime::Object* input, int32_t trigger) {
  return self->add(runtime::make<FlxActionInputDigitalIFlxInput>(input, trigger));
}
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionDigital> builder("flixel.input.actions.FlxActionDigital",
                                                  "flixel.input.actions.FlxAction");
  builder.constructor<std::optional<std::string>, runtime::Ref<runtime::Function>>({"", runtime::Dynamic()})
      .field("callback", &FlxActionDigital::callback)
      .method("add", &FlxActionDigital::add)
      .method("addKey", &FlxActionDigital::addKey)
      .method("addMouse", &FlxActionDigital::addMouse)
      .method("addMouseWheel", &FlxActionDigital::addMouseWheel)
      .method("addGamepad", &FlxActionDigital::addGamepad, {-2})
      .method("check", &FlxActionDigital::check)
      .method("destroy", &FlxActionDigital::destroy);
  // Bound by hand because the argument arrives as a runtime object and has to go through
  // addInputObject.
  runtime::MethodInfo& addInput = builder.info()->ownMethod(runtime::Symbol("addInput"));
  addInput.arity = 2;
  addInput.invoke = [](runtime::Object* o, runtime::Args args) {
    auto* self = static_cast<FlxActionDigital*>(o);
    // Missing arguments are tolerated: no input gives null, and no trigger gives 0, which is the
    // released state.
    runtime::Object* input = args.size() > 0 ? args[0].asObject() : nullptr;
    int32_t trigger = args.size() > 1 ? args[1].asInt() : 0;
    return runtime::Dynamic(static_cast<runtime::Object*>(addInputObject(self, input, trigger)));
  };
}

}  // namespace flixel::input::actions
