/*
 * Answers a named action by walking its bindings: check refreshes the live ones, asks each whether
 * it holds, and keeps the combined answer in triggered together with the step it belongs to.
 * During that walk a binding may hand values back by writing _x and _y on the action. Bindings are
 * compared by identity, not by content, and destroy replaces the list with none, after which a
 * fresh evaluation answers false until a binding is added again.
 */
#include "flixel/input/actions/FlxAction.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Enum.h"

namespace flixel::input::actions {

namespace {

// Steps, not the millisecond clock: one frame may run several fixed steps,
// and the key states advance once per step.
std::optional<int32_t> currentStep() {
  // With no step to compare against, evaluatedThisStep is false and each check evaluates afresh.
  if (!FlxG::game) return std::nullopt;
  return FlxG::game->stepCount;
}

}  // namespace

void FlxAction::construct(FlxInputType type_, std::string name_) {
  type = type_;
  name = std::move(name_);
}

std::string FlxAction::toString() const {
  return "FlxAction(" + runtime::toDynamic(type).toString() + ") name:" + name;
}

bool FlxAction::evaluatedThisStep() const {
  auto step = currentStep();
  return step && *step == _timestamp;
}

bool FlxAction::check() {
  if (evaluatedThisStep()) return triggered;
  // Must be emptied before the walk: analog bindings fill only an empty value, so a leftover from
  // an earlier step would block the new one.
  _x.reset();
  _y.reset();
  // Stamped before the walk, so a check made from inside an input's update in the same step
  // returns the answer so far instead of starting the walk again.
  _timestamp = currentStep().value_or(_timestamp);
  triggered = false;
  if (!inputs) return false;
  // Backwards, so that dropping a destroyed input leaves the rest in place;
  // an input's update may also shrink the list.
  for (size_t i = inputs->size(); i-- > 0;) {
    if (!inputs || i >= inputs->size()) continue;
    // This copy keeps the binding alive if its own update takes it off the list.
    InputRef input = (*inputs)[i];
    if (!input) continue;
    if (input->destroyed) {
      auto it = std::find(inputs->begin(), inputs->end(), input);
      if (it != inputs->end()) inputs->erase(it);
      continue;
    }
    input->update();
    // The walk goes on after a hit, because the remaining bindings still need their update to keep
    // their states current.
    if (input->check(this)) triggered = true;
  }
  return triggered;
}

void FlxAction::update() { check(); }

void FlxAction::destroy() {
  if (inputs) util::FlxDestroyUtil::destroyArray(*inputs);
  inputs.reset();
}

FlxAction* FlxAction::addGenericInput(const InputRef& input) {
  if (!inputs) inputs.emplace();
  // Adding the same object twice leaves one entry; two separate bindings with equal settings both
  // stay.
  if (!checkExists(input.get())) inputs->push_back(input);
  return this;
}

bool FlxAction::checkExists(const FlxActionInput* input) const {
  if (!inputs) return false;
  return std::any_of(inputs->begin(), inputs->end(), [input](const InputRef& i) { return i.get() == input; });
}

void FlxAction::remove(FlxActionInput* input, bool destroy) {
  if (!input) return;
  // The list may own the last reference, so this one keeps the input valid until destroy below has
  // run.
  InputRef held(input);
  if (inputs) {
    auto it =
        std::find_if(inputs->begin(), inputs->end(), [input](const InputRef& i) { return i.get() == input; });
    if (it != inputs->end()) inputs->erase(it);
  }
  if (destroy) input->destroy();
}

void FlxAction::removeAll(bool destroy) {
  if (!inputs) return;
  while (!inputs->empty()) {
    // Taken off the list before it is destroyed, so the list never holds the input while its
    // destroy runs.
    InputRef input = std::move(inputs->back());
    inputs->pop_back();
    if (input && destroy) input->destroy();
  }
}

bool FlxAction::match(const FlxAction* other) const {
  return other && name == other->name && steamHandle == other->steamHandle;
}

namespace {
// Turns an unset value into an empty Dynamic, so that readers can tell "no value" from 0.
runtime::Dynamic optionalValue(const std::optional<double>& v) {
  return v ? runtime::Dynamic(*v) : runtime::Dynamic();
}
}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxAction> builder("flixel.input.actions.FlxAction");
  builder.constructor<FlxInputType, std::string>()
      .field("type", &FlxAction::type)
      .field("name", &FlxAction::name)
      .field("steamHandle", &FlxAction::steamHandle)
      .field("triggered", &FlxAction::triggered)
      .field("inputs", &FlxAction::inputs)
      .field("_timestamp", &FlxAction::_timestamp)
      .method("toString", &FlxAction::toString)
      .method("check", &FlxAction::check)
      .method("update", &FlxAction::update)
      .method("destroy", &FlxAction::destroy)
      .method("addGenericInput", &FlxAction::addGenericInput)
      .method("checkExists", &FlxAction::checkExists)
      .method("remove", &FlxAction::remove, {false})
      .method("removeAll", &FlxAction::removeAll, {true})
      .method("match", &FlxAction::match)
      .method("getSteamOrigins", &FlxAction::getSteamOrigins, {runtime::Dynamic()})
      .method("getFirstSteamOrigin", &FlxAction::getFirstSteamOrigin);
  builder.info()->ownField(runtime::Symbol("_x")).getter = [](runtime::Object* o) {
    return optionalValue(static_cast<FlxAction*>(o)->_x);
  };
  builder.info()->ownField(runtime::Symbol("_y")).getter = [](runtime::Object* o) {
    return optionalValue(static_cast<FlxAction*>(o)->_y);
  };
}

}  // namespace flixel::input::actions
