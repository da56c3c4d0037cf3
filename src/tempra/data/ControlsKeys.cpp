// The keyboard side of the controls: schemes, key bindings per control,
// copying bindings between sets, and detaching a device.

#include <algorithm>

#include "flixel/input/actions/FlxInputDevice.h"
#include "runtime/Array.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"

namespace tempra::data {

using flixel::input::actions::FlxInputDevice;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// One control with its keys under each fixed layout. `first` serves `Duo(true)` and `second`
// serves `Duo(false)`; `Solo` ignores both lists and looks up `bindName` in the player's saved
// bindings.
struct Layout {
  Control control;
  const char* bindName;
  std::vector<int32_t> first;
  std::vector<int32_t> second;
};

// The order in which every scheme binds, with the bindings name `Solo`
// reads and the two fixed layouts of `Duo`.
const std::vector<Layout>& layouts() {
  // Built once, on the first call. A key may serve several controls: 87 is on both UI_UP and
  // NOTE_UP, so unbinding it from one control leaves it on the other.
  static const std::vector<Layout> all = {
      {Control::UI_UP, "ui_up", {87}, {38}},         {Control::UI_DOWN, "ui_down", {83}, {40}},
      {Control::UI_LEFT, "ui_left", {65}, {37}},     {Control::UI_RIGHT, "ui_right", {68}, {39}},
      {Control::NOTE_UP, "note_up", {87}, {38}},     {Control::NOTE_DOWN, "note_down", {83}, {40}},
      {Control::NOTE_LEFT, "note_left", {65}, {37}}, {Control::NOTE_RIGHT, "note_right", {68}, {39}},
      {Control::ACCEPT, "accept", {71, 90}, {79}},   {Control::BACK, "back", {72, 88}, {80}},
      {Control::PAUSE, "pause", {49}, {13}},         {Control::RESET, "reset", {82}, {8}},
  };
  return all;
}

// Without a bindings map the result is empty, so `Solo` then binds nothing instead of failing.
std::vector<int32_t> savedKeys(const char* bindName) {
  if (!ClientPrefs::keyBinds) return {};
  return runtime::fromDynamic<std::vector<int32_t>>(ClientPrefs::keyBinds->get(bindName));
}

bool isKeyboard(const Controls::Input& input) { return input.device == FlxInputDevice::KEYBOARD; }

// Drops the inputs that match, walking from the last so removal is safe.
template <class Pred>
void removeInputs(Controls::Action* action, Pred matches) {
  if (!action || !action->inputs) return;
  for (size_t i = action->inputs->size(); i-- > 0;) {
    Controls::Input* input = (*action->inputs)[i].get();
    if (matches(*input)) action->remove(input, false);
  }
}

}  // namespace

// `state` is the trigger each key is added with. An entry of -1 is skipped, so {71, -1} adds only
// 71.
void Controls::addKeys(Action* action, const Keys& keys, int32_t state) {
  if (!action) return;
  for (int32_t key : keys)
    if (key != -1) action->addKey(key, state);
}

// The trigger is not compared: a listed key goes whatever state it was added with. Gamepad inputs
// stay even when their id equals a key code, because the device is tested first.
void Controls::removeKeys(Action* action, const Keys& keys) {
  removeInputs(action, [&](const Input& input) {
    return isKeyboard(input) && std::find(keys.begin(), keys.end(), input.inputID) != keys.end();
  });
}

bool Controls::isDevice(const Input* input, const Device& device) {
  if (!input) return false;
  if (device.tag == Device::Keys) return isKeyboard(*input);
  return isGamepad(input, device.id);
}

// One control can drive several actions, each with its own trigger, so the same keys are added
// once per bound action. The walk uses its own copy of the list, independent of the caller's.
void Controls::bindKeys(Control control, const Keys& keys) {
  Keys copy = keys;
  for (const Bound& b : bound(control)) addKeys(b.action, copy, b.trigger);
}

void Controls::unbindKeys(Control control, const Keys& keys) {
  Keys copy = keys;
  for (const Bound& b : bound(control)) removeKeys(b.action, copy);
}

// Covers every digital action of the set, not just the controls named in the layouts.
// `digitalActions` must be set before this runs.
void Controls::removeKeyboard() {
  for (const auto& action : *digitalActions)
    removeInputs(action.get(), [](const Input& input) { return isKeyboard(input); });
}

// Leaving out `reset` counts as true and clears the old keys first; passing false adds the new
// keys on top of them. `None` and `Custom` have no key list, so they bind nothing here, and
// `Custom` with a reset ends up with no keys.
void Controls::setKeyboardScheme(const KeyboardScheme& scheme, std::optional<bool> reset) {
  if (reset.value_or(true)) removeKeyboard();
  keyboardScheme = scheme;
  if (scheme.tag == KeyboardScheme::None || scheme.tag == KeyboardScheme::Custom) return;
  for (const Layout& l : layouts()) {
    if (scheme.tag == KeyboardScheme::Solo)
      bindKeys(l.control, savedKeys(l.bindName));
    else
      bindKeys(l.control, scheme.first ? l.first : l.second);
  }
}

// Changes only the recorded scheme; binding the keys is up to the caller. `None` merged with
// `Solo` becomes `Solo`, while a set that already has a scheme becomes `Custom`, even when both
// are the same.
void Controls::mergeKeyboardScheme(const KeyboardScheme& scheme) {
  if (scheme.tag == KeyboardScheme::None) return;
  keyboardScheme = keyboardScheme.tag == KeyboardScheme::None ? scheme : KeyboardScheme::custom();
}

// Actions are paired by name, and a name that lacks an action on either side is skipped. Inputs
// are added to what this set already has; nothing is removed first. Without a device, inputs of
// every device are taken.
void Controls::copyFrom(Controls* controls, std::optional<Device> device) {
  if (!controls) return;
  for (const auto& [name, value] : controls->byName->entries) {
    auto* from = value.as<Action>();
    auto it = byName->entries.find(name);
    Action* to = it == byName->entries.end() ? nullptr : it->second.as<Action>();
    if (!from || !to || !from->inputs) continue;
    // A copy of the list: adding to our own action must not disturb the walk.
    auto inputs = *from->inputs;
    for (const auto& input : inputs) {
      // Inputs that are not digital give null here and are left out.
      auto* digital = dynamic_cast<flixel::input::actions::FlxActionInputDigital*>(input.get());
      if (digital && (!device || isDevice(digital, *device))) to->add(Ref(digital));
    }
  }
  if (!device) {
    // Ids already known are not added twice: ours {1} and theirs {0, 1} give {1, 0}.
    std::vector<int32_t> theirs = controls->gamepadsAdded;
    for (int32_t id : theirs)
      if (std::find(gamepadsAdded.begin(), gamepadsAdded.end(), id) == gamepadsAdded.end())
        gamepadsAdded.push_back(id);
    mergeKeyboardScheme(controls->keyboardScheme);
  } else if (device->tag == Device::Keys) {
    mergeKeyboardScheme(controls->keyboardScheme);
  } else {
    gamepadsAdded.push_back(device->id);
  }
}

void Controls::copyTo(Controls* controls, std::optional<Device> device) {
  if (controls) controls->copyFrom(this, device);
}

// An empty `oldInput` only adds and an empty `newInput` only removes. Equal values, both empty
// included, change nothing. Replacing 87 by 73 takes 87 off every action of the control, then adds
// 73 to each with that action's trigger.
void Controls::replaceBinding(Control control, const Device& device, std::optional<int32_t> newInput,
                              std::optional<int32_t> oldInput) {
  if (newInput == oldInput) return;
  if (device.tag == Device::Keys) {
    if (oldInput) unbindKeys(control, {*oldInput});
    if (newInput) bindKeys(control, {*newInput});
    return;
  }
  if (oldInput) unbindButtons(control, device.id, {*oldInput});
  if (newInput) bindButtons(control, device.id, {*newInput});
}

// Ids are appended to `list`, so one array can gather several controls or devices over repeated
// calls. It keeps what it held, and repeated ids are not filtered out.
Ref<runtime::Array> Controls::getInputsFor(Control control, const Device& device,
                                           Ref<runtime::Array> list) const {
  if (!list) list = runtime::makeArray();
  Action* held = getActionFromControl(control);
  if (!held || !held->inputs) return list;
  for (const auto& input : *held->inputs) {
    bool take = device.tag == Device::Keys ? isKeyboard(*input) : input->deviceID == device.id;
    if (take) list->items.emplace_back(input->inputID);
  }
  return list;
}

// For the keyboard, going through the scheme both clears the keys and records `None`, so a later
// merge takes over the incoming scheme as it is.
void Controls::removeDevice(const Device& device) {
  if (device.tag == Device::Keys)
    setKeyboardScheme(KeyboardScheme::none(), true);
  else
    removeGamepad(device.id);
}

}  // namespace tempra::data
