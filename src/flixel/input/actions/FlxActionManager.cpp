/*
 * Keeps a list of action sets and decides which are active for which device. The register stores
 * indices into that list per kind of device, and onChange has it rewrite the sets' active flags
 * from them. The manager's update then runs the sets in list order. It also listens to gamepad and
 * state signals, passes connections on through its own signals, and drops sets on a state switch
 * as resetOnStateSwitch says. Sets can be loaded from JSON and their names written back.
 */
#include "flixel/input/actions/FlxActionManager.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/input/actions/FlxSteamController.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"

namespace flixel::input::actions {

// ---- ActionSetRegister ----

void ActionSetRegister::construct() { FlxSteamController::init(); }

// Changes only the register. The sets' active flags follow once markActiveSets runs, which the
// manager does through onChange.
void ActionSetRegister::activate(int32_t setIndex, FlxInputDevice device, int32_t deviceID) {
  setActivate(setIndex, device, deviceID, true);
}

// Grows the list on demand and fills the gap with -1, meaning no set: writing set 2 for id 3 into
// an empty list gives -1, -1, -1, 2. A negative id, as when there is no active pad, is ignored.
void ActionSetRegister::setEntry(std::vector<int32_t>& list, int32_t id, int32_t value) {
  if (id < 0) return;
  if (static_cast<size_t>(id) >= list.size()) list.resize(id + 1, -1);
  list[id] = value;
}

// Matching entries become -1 and are not erased, because an entry's position is its device id. A
// setIndex of -1 clears the whole list.
void ActionSetRegister::clearSetFromArray(int32_t setIndex, std::vector<int32_t>& list) {
  for (int32_t& entry : list)
    if (setIndex == -1 || entry == setIndex) entry = -1;
}

// Serves gamepads and steam controllers alike, which differ only in the list and variables passed
// in. Device id -3 takes setIndex away from the devices that have it, -2 addresses the first
// active device, -1 sets one value for all devices, and other ids address a single device.
void ActionSetRegister::setActivatePads(std::vector<int32_t>& list, int32_t& allSet, int32_t firstActiveID,
                                        int32_t setIndex, int32_t deviceID, int32_t value) {
  switch (deviceID) {
    case -3:
      clearSetFromArray(setIndex, list);
      return;
    case -2:
      setEntry(list, firstActiveID, value);
      return;
    case -1:
      // Individual entries are wiped too, so that old ones cannot take effect again once allSet
      // goes back to -1.
      clearSetFromArray(-1, list);
      allSet = value;
      return;
    default:
      setEntry(list, deviceID, value);
  }
}

void ActionSetRegister::setActivate(int32_t setIndex, FlxInputDevice device, int32_t deviceID,
                                    bool doActivate) {
  // Deactivation is stored as -1, which syncDevice takes as no set.
  const int32_t value = doActivate ? setIndex : -1;
  switch (device) {
    case FlxInputDevice::MOUSE:
      mouseSet = value;
      return;
    case FlxInputDevice::KEYBOARD:
      keyboardSet = value;
      return;
    case FlxInputDevice::GAMEPAD: {
      const int32_t first = FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1;
      setActivatePads(gamepadSets, gamepadAllSet, first, setIndex, deviceID, value);
      return;
    }
    case FlxInputDevice::STEAM_CONTROLLER:
      setActivatePads(steamControllerSets, steamControllerAllSet, FlxSteamController::getFirstActiveHandle(),
                      setIndex, deviceID, value);
      return;
    case FlxInputDevice::ALL:
    case FlxInputDevice::NONE: {
      // NONE, which deactivateSet passes, switches off even when doActivate is true. Both ALL and
      // NONE fan out to mouse, keyboard and gamepads and leave the steam controller entries as
      // they are.
      const bool on = device == FlxInputDevice::ALL && doActivate;
      setActivate(setIndex, FlxInputDevice::MOUSE, deviceID, on);
      setActivate(setIndex, FlxInputDevice::KEYBOARD, deviceID, on);
      setActivate(setIndex, FlxInputDevice::GAMEPAD, deviceID, on);
      return;
    }
    default:
      return;
  }
}

void ActionSetRegister::markActiveSets(SetList& sets) {
  // The flags are cleared once, before any device is looked at, because several devices may name
  // the same set. Clearing per device would let a later one switch off what an earlier one had
  // switched on.
  for (const auto& set : sets)
    if (set) set->active = false;
  syncDevice(FlxInputDevice::MOUSE, sets);
  syncDevice(FlxInputDevice::KEYBOARD, sets);
  syncDevice(FlxInputDevice::GAMEPAD, sets);
  syncDevice(FlxInputDevice::STEAM_CONTROLLER, sets);
}

void ActionSetRegister::syncDevice(FlxInputDevice device, SetList& sets) {
  auto activateIndex = [&sets](int32_t index) {
    // An index is checked against the list each time, since the register stores bare numbers that
    // nothing ties to the list's length. Flags are only ever raised here, never lowered.
    if (index >= 0 && static_cast<size_t>(index) < sets.size() && sets[index]) sets[index]->active = true;
  };
  auto valid = [&sets](int32_t index) { return index >= 0 && static_cast<size_t>(index) < sets.size(); };
  switch (device) {
    case FlxInputDevice::MOUSE:
      activateIndex(mouseSet);
      return;
    case FlxInputDevice::KEYBOARD:
      activateIndex(keyboardSet);
      return;
    case FlxInputDevice::GAMEPAD:
      // A usable set for all pads takes precedence, and the entries of single pads are then not
      // read. With gamepadAllSet at -1, each pad's entry raises its own set, so several sets can
      // be active at once.
      if (valid(gamepadAllSet))
        activateIndex(gamepadAllSet);
      else
        for (int32_t index : gamepadSets) activateIndex(index);
      return;
    case FlxInputDevice::STEAM_CONTROLLER:
      if (valid(steamControllerAllSet))
        activateIndex(steamControllerAllSet);
      else
        for (int32_t index : steamControllerSets) activateIndex(index);
      return;
    default:
      return;
  }
}

void ActionSetRegister::update(SetList& sets) {
  for (size_t i = 0; i < sets.size(); ++i) {
    // Going by index and holding a reference keeps the loop valid if an update adds or removes
    // sets, and keeps the set alive until its own update has returned.
    runtime::Ref<FlxActionSet> set = sets[i];
    if (set) set->update();
  }
}

// Moves a controller from its current set to another one. Nothing happens if it is already there,
// and a side with no valid set is skipped, so a setIndex of -1 only detaches.
void ActionSetRegister::changeSteamControllerActionSet(int32_t handle, int32_t setIndex, SetList* sets) {
  const int32_t current = FlxSteamController::getCurrentActionSet(handle);
  if (current == setIndex || !sets) return;
  auto valid = [sets](int32_t i) { return i >= 0 && static_cast<size_t>(i) < sets->size() && (*sets)[i]; };
  if (valid(current)) (*sets)[current]->attachSteamController(handle, false);
  if (valid(setIndex)) (*sets)[setIndex]->attachSteamController(handle);
}

// A checksum that depends on order as well as content, because second adds up the running values
// of first. For 1, 2 first ends at 3 and second at 4, giving 3 + 4 * 256 = 1027; for 2, 1 they end
// at 3 and 5, giving 1283. Different lists can still share a result, and a null list gives 0 like
// an empty one.
int32_t ActionSetRegister::cheapChecksum(const std::vector<int32_t>* list) {
  if (!list) return 0;
  int32_t first = 0, second = 0;
  for (int32_t value : *list) {
    first = (first + value) % 255;
    second = (second + first) % 255;
  }
  return first + second * 256;
}

void ActionSetRegister::destroy() {
  gamepadSets.clear();
  steamControllerSets.clear();
}

// ---- FlxActionManager ----

namespace {

std::string lowerCase(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, and a plain char above 127 may be negative.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// What the engine's signals and the controller hooks call: held weakly, so
// that a manager let go of without `destroy` (one `addUniqueType` refused)
// still goes instead of keeping itself through its own listeners.
template <class M>
runtime::Ref<runtime::Function> weakly(FlxActionManager* manager, M method) {
  runtime::WeakRef<FlxActionManager> weak(manager);
  return runtime::makeFunction(
      [weak, method](runtime::Args args) {
        // The locked reference keeps the manager alive for the whole call, even if the method
        // leads to its last other reference being dropped. Once the manager is gone, the listener
        // returns an empty value and does nothing.
        if (runtime::Ref<FlxActionManager> live = weak.lock())
          return runtime::bind::Member<M>::invoke(method, live.get(), args, {});
        return runtime::Dynamic();
      },
      static_cast<int32_t>(runtime::bind::Member<M>::arity));
}

}  // namespace

// Covers a manager let go of without destroy, whose dead listeners would otherwise stay registered
// in the signals.
FlxActionManager::~FlxActionManager() { unlisten(); }

void FlxActionManager::construct() {
  register_ = runtime::make<ActionSetRegister>();
  // Each function is recorded together with its signal, because unlisten has to hand the very same
  // function object back to remove it.
  auto listen = [this](const runtime::Ref<util::FlxBaseSignal>& signal, runtime::Ref<runtime::Function> fn) {
    signal->add(fn);
    listeners_.emplace_back(signal, std::move(fn));
  };
  if (FlxG::gamepads) {
    listen(FlxG::gamepads->deviceConnected.signal(), weakly(this, &FlxActionManager::onDeviceConnected));
    listen(FlxG::gamepads->deviceDisconnected.signal(),
           weakly(this, &FlxActionManager::onDeviceDisconnected));
  }
  // Each hook is a single slot and not a signal, so the manager constructed last is the one that
  // gets the controller calls. That is also why these two are not in listeners_.
  FlxSteamController::onControllerConnect = weakly(this, &FlxActionManager::updateSteamControllers);
  FlxSteamController::onOriginUpdate = weakly(this, &FlxActionManager::updateSteamOrigins);
  if (FlxG::signals)
    listen(FlxG::signals->preStateSwitch.signal(), weakly(this, &FlxActionManager::onStateSwitched));
}

// The shared bounds check for set indices: a missing list, a negative index and one past the end
// all give null, so callers have one case to test.
FlxActionSet* FlxActionManager::setAt(int32_t index) const {
  if (!sets || index < 0 || static_cast<size_t>(index) >= sets->size()) return nullptr;
  return (*sets)[index].get();
}

int32_t FlxActionManager::indexOf(const FlxActionSet* set) const {
  if (!sets) return -1;
  for (size_t i = 0; i < sets->size(); ++i)
    if ((*sets)[i].get() == set) return static_cast<int32_t>(i);
  return -1;
}

// The first action added while there are no sets creates a set named default at index 0 and
// activates it for mouse, keyboard and all gamepads. This happens whatever setIndex is, so with
// index 1 the default set is made but the action is refused and the result is false.
bool FlxActionManager::addAction(FlxAction* action, int32_t setIndex) {
  if (!sets) sets.emplace();
  if (sets->empty()) {
    defaultSet = runtime::make<FlxActionSet>("default");
    addSet(defaultSet);
    if (register_) register_->activate(0, FlxInputDevice::ALL, -1);
    // The onChange inside addSet ran before the activation, so the flags need another pass.
    onChange();
  }
  FlxActionSet* set = setAt(setIndex);
  const bool added = set && set->add(action);
  onChange();
  return added;
}

// Goes on after a failure, so false can still mean that some of the actions were added. An empty
// list gives true.
bool FlxActionManager::addActions(const std::vector<runtime::Ref<FlxAction>>& actions, int32_t setIndex) {
  bool all = true;
  for (const auto& action : actions)
    if (!addAction(action.get(), setIndex)) all = false;
  return all;
}

// Returns the index of the new set, or -1 for null and for a set already in the list. Refusing
// duplicates keeps indexOf unambiguous and has each set updated once per pass.
int32_t FlxActionManager::addSet(const runtime::Ref<FlxActionSet>& set) {
  if (!set) return -1;
  if (!sets) sets.emplace();
  if (indexOf(set.get()) != -1) return -1;
  sets->push_back(set);
  onChange();
  return static_cast<int32_t>(sets->size()) - 1;
}

bool FlxActionManager::removeSet(FlxActionSet* set, bool destroy) {
  const int32_t index = indexOf(set);
  if (!set || index < 0) return false;
  // The list may hold the last reference, so this one keeps the set alive through the erase until
  // destroy has run.
  runtime::Ref<FlxActionSet> held(set);
  sets->erase(sets->begin() + index);
  if (destroy) set->destroy();
  onChange();
  return true;
}

bool FlxActionManager::removeAction(FlxAction* action, int32_t setIndex) {
  FlxActionSet* set = setAt(setIndex);
  const bool removed = set && set->remove(action, true);
  onChange();
  return removed;
}

void FlxActionManager::activateSet(int32_t setIndex, FlxInputDevice device, int32_t deviceID) {
  if (register_) register_->activate(setIndex, device, deviceID);
  onChange();
}

// The NONE device leads setActivate to switch off mouse, keyboard and gamepads together. For the
// gamepads deviceID narrows this: -1 clears every pad, while -3 clears only the entries equal to
// setIndex.
void FlxActionManager::deactivateSet(int32_t setIndex, int32_t deviceID) {
  if (register_) register_->activate(setIndex, FlxInputDevice::NONE, deviceID);
  onChange();
}

FlxActionSet* FlxActionManager::getSet(int32_t setIndex) const { return setAt(setIndex); }

std::string FlxActionManager::getSetName(int32_t setIndex) const {
  FlxActionSet* set = setAt(setIndex);
  return set ? set->name : "";
}

// When sets share a name, the one earliest in the list is returned.
int32_t FlxActionManager::getSetIndex(const std::string& name) const {
  if (!sets) return -1;
  for (size_t i = 0; i < sets->size(); ++i)
    if ((*sets)[i] && (*sets)[i]->name == name) return static_cast<int32_t>(i);
  return -1;
}

FlxActionSet* FlxActionManager::getSetActivatedForDevice(FlxInputDevice device, int32_t deviceID) const {
  if (!register_) return nullptr;
  const ActionSetRegister& r = *register_;
  auto entry = [](const std::vector<int32_t>& list, int32_t id) {
    // An id beyond the list has never been given a set, so it reads as -1 just like an entry that
    // was cleared.
    return id >= 0 && static_cast<size_t>(id) < list.size() ? list[id] : -1;
  };
  int32_t index = -1;
  switch (device) {
    case FlxInputDevice::MOUSE:
      index = r.mouseSet;
      break;
    case FlxInputDevice::KEYBOARD:
      index = r.keyboardSet;
      break;
    case FlxInputDevice::GAMEPAD:
      if (deviceID == -3) return nullptr;
      if (deviceID == -2)
        index = entry(r.gamepadSets, FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1);
      else if (deviceID == -1 || r.gamepadAllSet != -1)
        index = r.gamepadAllSet;
      else
        index = entry(r.gamepadSets, deviceID);
      break;
    case FlxInputDevice::STEAM_CONTROLLER:
      if (deviceID == -3) return nullptr;
      if (deviceID == -1 || r.steamControllerAllSet != -1)
        index = r.steamControllerAllSet;
      else
        index = entry(r.steamControllerSets, deviceID);
      break;
    case FlxInputDevice::ALL:
      if (deviceID != -1) return nullptr;
      index = r.gamepadAllSet;
      break;
    default:
      return nullptr;
  }
  return setAt(index);
}

// Takes either JSON text or a parsed document and returns how many sets were added. Text that
// cannot be parsed is logged and gives 0, as does a document without an actionSets array. An entry
// that yields no set, or one that addSet refuses, is skipped and the rest still load.
int32_t FlxActionManager::initFromJson(const runtime::Dynamic& data,
                                       const runtime::Ref<runtime::Function>& digitalCallback,
                                       const runtime::Ref<runtime::Function>& analogCallback) {
  runtime::Dynamic document = data;
  if (data.isString()) {
    try {
      document = runtime::json::parse(data.stringRef());
    } catch (const runtime::Error& e) {
      if (FlxG::log)
        FlxG::log->warn("FlxActionManager: could not read the action sets: " + e.value().toString());
      return 0;
    }
  }
  auto* root = document.asAnon();
  if (!root) return 0;
  auto* entries = root->get(runtime::Symbol("actionSets")).asArray();
  if (!entries) return 0;
  int32_t added = 0;
  // A copy: a callback could not reach the array, but the document is the
  // caller's and may be shared.
  const std::vector<runtime::Dynamic> items = entries->items;
  for (const auto& entry : items) {
    auto set = FlxActionSet::fromJson(entry, digitalCallback, analogCallback);
    if (set && addSet(set) != -1) ++added;
  }
  onChange();
  return added;
}

// Writes names only, those of the sets and of their analog and digital actions, indented with
// tabs. Triggers, inputs and callbacks are left out. An empty action slot keeps its place as an
// empty value, while an empty set slot is dropped.
std::string FlxActionManager::exportToJson() const {
  auto list = runtime::makeArray();
  auto names = [](const auto& actions) {
    auto out = runtime::makeArray();
    if (actions)
      for (const auto& action : *actions)
        out->push(action ? runtime::Dynamic(action->name) : runtime::Dynamic());
    return out;
  };
  if (sets)
    for (const auto& set : *sets) {
      if (!set) continue;
      list->push(runtime::makeAnon({{runtime::Symbol("name"), set->name},
                                    {runtime::Symbol("analogActions"), names(set->analogActions)},
                                    {runtime::Symbol("digitalActions"), names(set->digitalActions)}}));
    }
  return runtime::json::stringify(runtime::makeAnon({{runtime::Symbol("actionSets"), list}}), "\t");
}

// Has to follow each change to the list or the register, because the active flags are derived from
// both and do not follow by themselves.
void FlxActionManager::onChange() {
  if (register_ && sets) register_->markActiveSets(*sets);
}

void FlxActionManager::onDeviceConnected(gamepad::FlxGamepad* pad) {
  if (!pad) return;
  const std::string model = lowerCase(runtime::toDynamic(pad->model).toString());
  deviceConnected.dispatch(FlxInputDevice::GAMEPAD, pad->id, model);
}

void FlxActionManager::onDeviceDisconnected(gamepad::FlxGamepad* pad) {
  if (!pad) return;
  FlxActionSet* set = getSetActivatedForDevice(FlxInputDevice::GAMEPAD, pad->id);
  // Reports only pads whose set is active, unlike onDeviceConnected, which reports every pad it is
  // given.
  if (!set || !set->active) return;
  const std::string model = lowerCase(runtime::toDynamic(pad->model).toString());
  deviceDisconnected.dispatch(FlxInputDevice::GAMEPAD, pad->id, model);
}

void FlxActionManager::onSteamConnected(int32_t handle) {
  if (register_) {
    // Without a set for all controllers, this controller's own set is activated again, and only if
    // it is active now. Otherwise the shared set is stored again for all. The connection is
    // announced in either case.
    if (register_->steamControllerAllSet == -1) {
      FlxActionSet* set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
      if (set && set->active) {
        register_->activate(getSetIndex(set->name), FlxInputDevice::STEAM_CONTROLLER, handle);
        onChange();
      }
    } else {
      register_->activate(register_->steamControllerAllSet, FlxInputDevice::STEAM_CONTROLLER, -1);
      onChange();
    }
  }
  deviceConnected.dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

void FlxActionManager::onSteamDisconnected(int32_t handle) {
  if (handle < 0) return;
  FlxActionSet* set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
  if (set && set->active) deviceDisconnected.dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

void FlxActionManager::onStateSwitched() {
  switch (resetOnStateSwitch) {
    case ResetPolicy::ALL_SETS:
      while (sets && !sets->empty()) {
        runtime::Ref<FlxActionSet> first = sets->front();
        // Each pass must shorten the list or the loop would not end. An empty slot is refused by
        // removeSet, so it is erased directly.
        if (!removeSet(first.get(), true)) sets->erase(sets->begin());
      }
      // The list is now empty, so the next addAction builds a new default set.
      defaultSet.reset();
      return;
    case ResetPolicy::DEFAULT_SET_ONLY:
      if (defaultSet) removeSet(defaultSet.get(), true);
      defaultSet.reset();
      return;
    case ResetPolicy::NONE:
      return;
  }
}

void FlxActionManager::update() {
  // Sets are handed over whether active or not; the flag is not tested on this path.
  if (register_ && sets) register_->update(*sets);
}

void FlxActionManager::unlisten() {
  for (auto& [signal, fn] : listeners_) signal->remove(fn);
  // With the list emptied a second call does nothing, so destroy and the destructor can both call
  // this.
  listeners_.clear();
}

void FlxActionManager::destroy() {
  // Listening ends first, so that no signal reaches a manager that is half taken apart.
  unlisten();
  // The controller layer stops calling this manager.
  FlxSteamController::onControllerConnect.reset();
  FlxSteamController::onOriginUpdate.reset();
  if (sets) util::FlxDestroyUtil::destroyArray(*sets);
  sets.reset();
  if (register_) register_->destroy();
  // With the register and the sets gone, update and onChange return without doing anything.
  register_.reset();
  defaultSet.reset();
}

RUNTIME_REGISTER() {
  // A script that leaves out the device id addresses the first active device, -2.
  runtime::ClassBuilder<ActionSetRegister>("flixel.input.actions.ActionSetRegister")
      .constructor<>()
      .field("mouseSet", &ActionSetRegister::mouseSet)
      .field("keyboardSet", &ActionSetRegister::keyboardSet)
      .field("gamepadAllSet", &ActionSetRegister::gamepadAllSet)
      .field("steamControllerAllSet", &ActionSetRegister::steamControllerAllSet)
      .field("gamepadSets", &ActionSetRegister::gamepadSets)
      .field("steamControllerSets", &ActionSetRegister::steamControllerSets)
      .method("activate", &ActionSetRegister::activate, {-2})
      .method("setActivate", &ActionSetRegister::setActivate, {-2, true})
      .method("destroy", &ActionSetRegister::destroy);

  runtime::ClassBuilder<FlxActionManager> builder("flixel.input.actions.FlxActionManager");
  // Scripts get the runtime object behind each signal, which the member only hands out through
  // signal(), so a getter is attached by hand instead of a plain field binding.
  auto signalField = [&builder](const char* name, auto member) {
    builder.info()->ownField(runtime::Symbol(name)).getter = [member](runtime::Object* o) {
      return runtime::Dynamic((static_cast<FlxActionManager*>(o)->*member).signal());
    };
  };
  signalField("deviceDisconnected", &FlxActionManager::deviceDisconnected);
  signalField("deviceConnected", &FlxActionManager::deviceConnected);
  signalField("inputsChanged", &FlxActionManager::inputsChanged);
  // The values in braces stand in for trailing arguments that a script leaves out: addAction then
  // uses set 0, removeSet destroys the set, and deactivateSet uses device id -1.
  builder.constructor<>()
      .field("sets", &FlxActionManager::sets)
      .field("register", &FlxActionManager::register_)
      .field("defaultSet", &FlxActionManager::defaultSet)
      .field("resetOnStateSwitch", &FlxActionManager::resetOnStateSwitch)
      .getter("numSets", &FlxActionManager::get_numSets)
      .method("get_numSets", &FlxActionManager::get_numSets)
      .method("addAction", &FlxActionManager::addAction, {0})
      .method("addActions", &FlxActionManager::addActions, {0})
      .method("addSet", &FlxActionManager::addSet)
      .method("removeSet", &FlxActionManager::removeSet, {true})
      .method("removeAction", &FlxActionManager::removeAction)
      .method("activateSet", &FlxActionManager::activateSet)
      .method("deactivateSet", &FlxActionManager::deactivateSet, {-1})
      .method("getSet", &FlxActionManager::getSet)
      .method("getSetName", &FlxActionManager::getSetName)
      .method("getSetIndex", &FlxActionManager::getSetIndex)
      .method("getSetActivatedForDevice", &FlxActionManager::getSetActivatedForDevice, {-1})
      .method("initFromJson", &FlxActionManager::initFromJson, {runtime::Dynamic(), runtime::Dynamic()})
      .method("exportToJson", &FlxActionManager::exportToJson)
      .method("onChange", &FlxActionManager::onChange)
      .method("onDeviceConnected", &FlxActionManager::onDeviceConnected)
      .method("onDeviceDisconnected", &FlxActionManager::onDeviceDisconnected)
      .method("onSteamConnected", &FlxActionManager::onSteamConnected)
      .method("onSteamDisconnected", &FlxActionManager::onSteamDisconnected)
      .method("onStateSwitched", &FlxActionManager::onStateSwitched)
      .method("updateSteamControllers", &FlxActionManager::updateSteamControllers)
      .method("updateSteamOrigins", &FlxActionManager::updateSteamOrigins)
      .method("update", &FlxActionManager::update)
      .method("reset", &FlxActionManager::reset)
      .method("onFocus", &FlxActionManager::onFocus)
      .method("onFocusLost", &FlxActionManager::onFocusLost)
      .method("destroy", &FlxActionManager::destroy);
}

}  // namespace flixel::input::actions
