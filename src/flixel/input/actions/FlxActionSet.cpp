/*
 * Keeps digital and analog actions in two separate lists and routes adding and removing to one of
 * them by the action's `type`. A set is built directly or from a parsed JSON object, passes
 * `update` on to its actions while `active` is true, and can write itself out as JSON text. Both
 * lists are optionals that `destroy` resets, so the code tests them before use and later calls
 * find nothing to work on. The steam functions give actions with a steam handle one input per
 * controller, or take it away again.
 */
#include "flixel/input/actions/FlxActionSet.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxActionInputAnalogSteam.h"
#include "flixel/input/actions/FlxActionInputDigitalSteam.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Json.h"

namespace flixel::input::actions {

namespace {

// Duplicates are found by pointer, not by name, so two different actions of the same name can both
// be held. False means the list is unchanged.
template <class List>
bool appendOnce(List& list, FlxAction* action) {
  using Item = std::remove_pointer_t<decltype(std::declval<typename List::value_type>().get())>;
  // The caller has checked only the `type` tag. The list needs the real class, so an action whose
  // tag and class disagree is refused here.
  auto* typed = dynamic_cast<Item*>(action);
  if (!typed) return false;
  if (std::any_of(list.begin(), list.end(), [typed](const auto& a) { return a.get() == typed; }))
    return false;
  list.emplace_back(typed);
  return true;
}

template <class List>
bool removeFirst(List& list, FlxAction* action, bool destroy) {
  auto it = std::find_if(list.begin(), list.end(), [action](const auto& a) { return a.get() == action; });
  if (it == list.end()) return false;
  // The list may hold the last reference, so this one keeps the action alive across the erase
  // until `destroy` has run on it.
  runtime::Ref<FlxAction> held(action);
  list.erase(it);
  if (destroy) action->destroy();
  return true;
}

// A name from a JSON entry: strings as they are, null as "", anything else
// by its text form.
std::string entryName(const runtime::Dynamic& entry) {
  if (entry.isNull()) return "";
  if (entry.isString()) return entry.stringRef();
  return entry.toString();
}

template <class List>
runtime::Ref<runtime::Array> actionsJson(const std::optional<List>& list) {
  auto out = runtime::makeArray();
  if (!list) return out;
  for (const auto& action : *list) {
    // A null slot is written as null, so the entries after it keep their positions.
    if (!action) {
      out->push(runtime::Dynamic());
      continue;
    }
    out->push(runtime::makeAnon({{runtime::Symbol("steamHandle"), action->steamHandle},
                                 {runtime::Symbol("name"), action->name},
                                 {runtime::Symbol("type"), static_cast<int32_t>(action->type)}}));
  }
  return out;
}

// Makes one action per entry, all sharing the callback. A value that is not an array, such as a
// missing key, adds nothing. Entries go in without the duplicate test of `appendOnce`, so a name
// listed twice gives two actions.
template <class Action, class List>
void readActions(const runtime::Dynamic& entries, List& into,
                 const runtime::Ref<runtime::Function>& callback) {
  auto* array = entries.asArray();
  if (!array) return;
  for (const auto& entry : array->items) into.push_back(runtime::make<Action>(entryName(entry), callback));
}

}  // namespace

void FlxActionSet::construct(std::string name_, std::optional<DigitalList> digital,
                             std::optional<AnalogList> analog) {
  name = std::move(name_);
  // A list left out becomes an empty one, not none: none is the state after `destroy`, in which
  // `add` refuses everything.
  digitalActions = digital ? std::move(digital) : DigitalList{};
  analogActions = analog ? std::move(analog) : AnalogList{};
  active = true;
}

runtime::Ref<FlxActionSet> FlxActionSet::fromJson(const runtime::Dynamic& data,
                                                  const runtime::Ref<runtime::Function>& digitalCallback,
                                                  const runtime::Ref<runtime::Function>& analogCallback) {
  auto* object = data.asAnon();
  if (!object) return nullptr;
  DigitalList digital;
  AnalogList analog;
  readActions<FlxActionDigital>(object->get(runtime::Symbol("digitalActions")), digital, digitalCallback);
  readActions<FlxActionAnalog>(object->get(runtime::Symbol("analogActions")), analog, analogCallback);
  runtime::Dynamic setName = object->get(runtime::Symbol("name"));
  // Tested before `entryName`, which would turn null into a name and let the set through. The
  // actions read so far are dropped with the local lists.
  if (setName.isNull()) return nullptr;
  return runtime::make<FlxActionSet>(entryName(setName), std::move(digital), std::move(analog));
}

// False covers a null action, a type that is neither of the two, a list already reset, a class
// that does not fit and a duplicate.
bool FlxActionSet::add(FlxAction* action) {
  if (!action) return false;
  if (action->type == FlxInputType::DIGITAL) return digitalActions && appendOnce(*digitalActions, action);
  if (action->type == FlxInputType::ANALOG) return analogActions && appendOnce(*analogActions, action);
  return false;
}

// An action that is not in its list is left alone, even with `destroy` true. Pass false to take an
// action out and go on using it.
bool FlxActionSet::remove(FlxAction* action, bool destroy) {
  if (!action) return false;
  if (action->type == FlxInputType::DIGITAL)
    return digitalActions && removeFirst(*digitalActions, action, destroy);
  if (action->type == FlxInputType::ANALOG)
    return analogActions && removeFirst(*analogActions, action, destroy);
  return false;
}

// `active` is read once, so a callback that clears it takes effect at the next call. The lists are
// tested again on each pass, because a callback may destroy the set. Removing an action moves the
// later ones down: if A in [A, B, C] removes itself at index 0, index 1 is then C, and B waits for
// the next call.
void FlxActionSet::update() {
  if (!active) return;
  // By index: an action's callback may change the lists.
  for (size_t i = 0; digitalActions && i < digitalActions->size(); ++i) {
    // A counted reference, so the action outlives its own removal from the list during the
    // callback.
    runtime::Ref<FlxActionDigital> action = (*digitalActions)[i];
    if (action) action->update();
  }
  for (size_t i = 0; analogActions && i < analogActions->size(); ++i) {
    runtime::Ref<FlxActionAnalog> action = (*analogActions)[i];
    if (action) action->update();
  }
}

void FlxActionSet::destroy() {
  if (digitalActions) util::FlxDestroyUtil::destroyArray(*digitalActions);
  if (analogActions) util::FlxDestroyUtil::destroyArray(*analogActions);
  // Resetting after the elements are destroyed marks the set as finished; a second `destroy` then
  // does nothing.
  digitalActions.reset();
  analogActions.reset();
}

// `active` is written, but `fromJson` does not read it: a set made from JSON starts active.
std::string FlxActionSet::toJson() const {
  auto object = runtime::makeAnon({{runtime::Symbol("name"), name},
                                   {runtime::Symbol("digitalActions"), actionsJson(digitalActions)},
                                   {runtime::Symbol("analogActions"), actionsJson(analogActions)},
                                   {runtime::Symbol("active"), active}});
  return runtime::json::stringify(object, "\t");
}

void FlxActionSet::attachSteamController(int32_t handle, bool attach) {
  attachSteamControllerSub(handle, attach, FlxInputType::DIGITAL);
  attachSteamControllerSub(handle, attach, FlxInputType::ANALOG);
}

namespace {

template <class List, class MakeInput>
void attachTo(List* list, int32_t handle, bool attach, MakeInput makeInput) {
  if (!list) return;
  for (const auto& action : *list) {
    // A steam handle of -1 marks an action without a steam counterpart, which gets no controller
    // input.
    if (!action || action->steamHandle == -1 || !action->inputs) continue;
    runtime::Ref<FlxActionInput> found;
    for (const auto& input : *action->inputs)
      if (input && input->device == FlxInputDevice::STEAM_CONTROLLER && input->deviceID == handle)
        found = input;
    // Attaching the same controller twice adds one input only, and detaching one that was not
    // attached changes nothing.
    if (attach && !found)
      action->addGenericInput(makeInput(action->steamHandle));
    else if (!attach && found)
      action->remove(found.get(), false);
  }
}

}  // namespace

// Two handles are in play: `steamHandle` names the action and differs per action, while the
// captured `handle` names the controller and is what the search in `attachTo` compares with
// `deviceID`.
void FlxActionSet::attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType) {
  if (inputType == FlxInputType::DIGITAL) {
    attachTo(digitalActions ? &*digitalActions : nullptr, handle, attach, [handle](int32_t steamHandle) {
      return runtime::Ref<FlxActionInput>(
          runtime::make<FlxActionInputDigitalSteam>(steamHandle, FlxInputState::JUST_PRESSED, handle));
    });
    return;
  }
  // Reached for any type other than DIGITAL. These inputs react to movement on either axis, the
  // digital ones to the moment of pressing.
  attachTo(analogActions ? &*analogActions : nullptr, handle, attach, [handle](int32_t steamHandle) {
    return runtime::Ref<FlxActionInput>(runtime::make<FlxActionInputAnalogSteam>(
        steamHandle, FlxAnalogState::MOVED, FlxAnalogAxisMode::EITHER_AXIS, handle));
  });
}

// Default arguments are not part of a member pointer's type, so they are given again here and must
// be kept in step with the header.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxActionSet>("flixel.input.actions.FlxActionSet")
      .constructor<std::string, std::optional<FlxActionSet::DigitalList>,
                   std::optional<FlxActionSet::AnalogList>>({runtime::Dynamic(), runtime::Dynamic()})
      .field("name", &FlxActionSet::name)
      .field("digitalActions", &FlxActionSet::digitalActions)
      .field("analogActions", &FlxActionSet::analogActions)
      .field("active", &FlxActionSet::active)
      .staticMethod("fromJson", &FlxActionSet::fromJson, {runtime::Dynamic(), runtime::Dynamic()})
      .method("add", &FlxActionSet::add)
      .method("remove", &FlxActionSet::remove, {true})
      .method("update", &FlxActionSet::update)
      .method("destroy", &FlxActionSet::destroy)
      .method("toJson", &FlxActionSet::toJson)
      .method("attachSteamController", &FlxActionSet::attachSteamController, {true})
      .method("attachSteamControllerSub", &FlxActionSet::attachSteamControllerSub);
}

}  // namespace flixel::input::actions
