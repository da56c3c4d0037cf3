/*
 * Keeps the input managers in two parallel vectors, one of owning object references and one of
 * interface pointers, and forwards the game's events to them in list order. Additions and
 * replacements pass through one check that refuses unsuitable objects, then change both vectors
 * together. The loops rely on that and call through the interface pointers without testing them.
 */
#include "flixel/system/frontEnds/InputFrontEnd.h"

#include <algorithm>
#include <typeinfo>

#include "flixel/FlxG.h"
#include "flixel/input/IFlxInputManager.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"

namespace flixel::system::frontEnds {

using input::IFlxInputManager;
using runtime::Object;

IFlxInputManager* InputFrontEnd::accept(Object* input, const char* operation) const {
  // The cast gives null both for a null object and for one of another kind, so a single test
  // covers the two.
  auto* manager = dynamic_cast<IFlxInputManager*>(input);
  if (!manager) FlxG::log->warn(std::string("FlxG.inputs.") + operation + ": the input manager is null or no input manager.");
  return manager;
}

Object* InputFrontEnd::addInput(Object* input) {
  IFlxInputManager* manager = accept(input, "addInput");
  if (!manager) return nullptr;
  // Duplicates are found by identity, so two managers of the same class can both be listed this
  // way.
  if (std::find(managers_.begin(), managers_.end(), manager) == managers_.end()) {
    list_.emplace_back(input);
    managers_.push_back(manager);
  }
  return input;
}

static std::string classNameOf(const Object* object) {
  const runtime::ClassInfo* info = object->getClass();
  // Objects without class information fall back to the C++ type name, so they can still be
  // compared.
  return info ? info->name() : typeid(*object).name();
}

Object* InputFrontEnd::addUniqueType(Object* input) {
  IFlxInputManager* manager = accept(input, "addUniqueType");
  if (!manager) return nullptr;
  const std::string name = classNameOf(input);
  // Names must match exactly: a manager of a derived class counts as another type and is added.
  const bool listed =
      std::any_of(list_.begin(), list_.end(), [&](const ObjectRef& m) { return classNameOf(m.get()) == name; });
  if (!listed) {
    list_.emplace_back(input);
    managers_.push_back(manager);
  }
  return input;
}

Object* InputFrontEnd::replace(Object* oldInput, Object* newInput, bool destroyOld) {
  IFlxInputManager* manager = accept(newInput, "replace");
  if (!manager) return nullptr;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].get() != oldInput) continue;
    // Destroyed while the list still holds it; the next line drops that reference and may free the
    // object.
    if (destroyOld) managers_[i]->destroy();
    list_[i] = ObjectRef(newInput);
    // Has to change with the slot above, or the loops would go on calling the old manager.
    managers_[i] = manager;
    return newInput;
  }
  // Unlike a refused new manager, an old one that is not found gives null without a warning.
  return nullptr;
}

void InputFrontEnd::reset() {
  for (size_t i = 0; i < managers_.size(); ++i) managers_[i]->reset();
}

void InputFrontEnd::update() {
  // The size is read again at each step, so a manager added during an update is updated in the
  // same pass.
  for (size_t i = 0; i < managers_.size(); ++i) managers_[i]->update();
}

void InputFrontEnd::onFocus() {
  for (size_t i = 0; i < managers_.size(); ++i) managers_[i]->onFocus();
}

void InputFrontEnd::onFocusLost() {
  for (size_t i = 0; i < managers_.size(); ++i) managers_[i]->onFocusLost();
}

void InputFrontEnd::onStateSwitch() {
  if (resetOnStateSwitch) reset();
}

void InputFrontEnd::destroy() {
  for (size_t i = 0; i < managers_.size(); ++i) managers_[i]->destroy();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<InputFrontEnd> builder("flixel.system.frontEnds.InputFrontEnd");
  builder.info()->ownField(runtime::Symbol("list")).getter = [](Object* o) {
    const auto& list = static_cast<InputFrontEnd*>(o)->list();
    // Scripts get a new array each time; changing it does not alter the managers, though its
    // elements are the same objects.
    return runtime::Dynamic(runtime::makeArray(std::vector<runtime::Dynamic>(list.begin(), list.end())));
  };
  builder.constructor<>()
      .field("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch)
      .method("addInput", static_cast<Object* (InputFrontEnd::*)(Object*)>(&InputFrontEnd::addInput))
      .method("addUniqueType", static_cast<Object* (InputFrontEnd::*)(Object*)>(&InputFrontEnd::addUniqueType))
      .method("add", &InputFrontEnd::add)
      .method("replace", &InputFrontEnd::replace, {false})
      .method("reset", &InputFrontEnd::reset)
      .method("update", &InputFrontEnd::update)
      .method("onFocus", &InputFrontEnd::onFocus)
      .method("onFocusLost", &InputFrontEnd::onFocusLost)
      .method("onStateSwitch", &InputFrontEnd::onStateSwitch)
      .method("destroy", &InputFrontEnd::destroy);
}

}  // namespace flixel::system::frontEnds
