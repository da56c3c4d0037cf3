/*
 * Keeps one gamepad object per connected device and answers queries over them together. Device
 * events reach addGamepad and removeGamepad, which go through createByID and removeByID, where a
 * pad enters or leaves both lists. `_gamepads` is indexed by pad id and drives updates and
 * queries; `_activeGamepads` is filled by slot and serves getByID. Removal leaves a null hole
 * instead of shifting entries, so the other pads keep their ids and the loops test for null.
 * construct() starts the listening and destroy() ends it.
 */
#include "flixel/input/gamepad/FlxGamepadManager.h"

#include <algorithm>
#include <cctype>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Bind.h"

namespace flixel::input::gamepad {

using platform::app::GameInputEvent;

// The listeners go on before the scan, and a device met both ways still gets one pad, because
// addGamepad drops a device that a pad already polls. deviceConnected fires for the devices found
// here too, so a handler attached after construct() does not hear of them.
void FlxGamepadManager::construct() {
  auto& input = _gameInput();
  addedListener_ = input.deviceAdded.add([this](GameInputEvent& e) { addGamepad(e.device); });
  removedListener_ = input.deviceRemoved.add([this](GameInputEvent& e) { removeGamepad(e.device.get()); });
  listening_ = true;
  for (int i = 0; i < input.numDevices(); ++i) addGamepad(input.getDeviceAt(i));
}

// The index is a slot, not always the pad's own id: on an empty manager createByID(3) puts its pad
// in slot 0, so getByID(0) finds it and getByID(3) gives null.
FlxGamepad* FlxGamepadManager::getByID(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= _activeGamepads.size()) return nullptr;
  return _activeGamepads[id].get();
}

FlxGamepad* FlxGamepadManager::getFirstActiveGamepad() const {
  for (const auto& pad : _gamepads)
    if (pad && pad->anyInput()) return pad.get();
  return nullptr;
}

int32_t FlxGamepadManager::getFirstActiveGamepadID() const {
  FlxGamepad* pad = getFirstActiveGamepad();
  return pad ? pad->id : -1;
}

// An array passed in is not emptied first; the ids go behind what it already holds.
runtime::Ref<runtime::Array> FlxGamepadManager::getActiveGamepadIDs(runtime::Ref<runtime::Array> ids) const {
  if (!ids) ids = runtime::makeArray();
  for (const auto& pad : _gamepads)
    if (pad && pad->anyInput()) ids->items.emplace_back(pad->id);
  return ids;
}

runtime::Ref<runtime::Array> FlxGamepadManager::getActiveGamepads(
    runtime::Ref<runtime::Array> gamepads) const {
  if (!gamepads) gamepads = runtime::makeArray();
  for (const auto& pad : _gamepads)
    if (pad && pad->anyInput()) gamepads->items.emplace_back(pad);
  return gamepads;
}

// With three pads connected and one in use this gives 3, while getActiveGamepads gives one entry.
int32_t FlxGamepadManager::get_numActiveGamepads() const {
  return static_cast<int32_t>(
      std::count_if(_gamepads.begin(), _gamepads.end(), [](const auto& pad) { return pad; }));
}

bool FlxGamepadManager::anyButton(int32_t state) const {
  for (const auto& pad : _gamepads)
    if (pad && pad->anyButton(state)) return true;
  return false;
}

bool FlxGamepadManager::anyInput() const {
  for (const auto& pad : _gamepads)
    if (pad && pad->anyInput()) return true;
  return false;
}

// ANY asks for a button in that state on at least one pad. NONE is true as soon as one connected
// pad has no button in that state, even if another pad has one, and false with no pads. Other ids
// go through each pad's own mapping, since the raw id differs by model.
bool FlxGamepadManager::anyHasState(int32_t inputID, int32_t state) const {
  for (const auto& pad : _gamepads) {
    if (!pad) continue;
    if (inputID == FlxGamepadInputID::ANY) {
      if (pad->anyButton(state)) return true;
    } else if (inputID == FlxGamepadInputID::NONE) {
      if (!pad->anyButton(state)) return true;
    } else if (pad->mapping && pad->checkStatusRaw(pad->mapping->getRawID(inputID), state)) {
      return true;
    }
  }
  return false;
}

// Not the largest value: pads reading 0, 0.2 and -0.9 give 0.2.
double FlxGamepadManager::anyMovedXAxis(const FlxTypedGamepadAnalogStick* stick) const {
  for (const auto& pad : _gamepads)
    if (pad)
      if (double value = pad->getXAxisRaw(stick); value != 0) return value;
  return 0;
}

double FlxGamepadManager::anyMovedYAxis(const FlxTypedGamepadAnalogStick* stick) const {
  for (const auto& pad : _gamepads)
    if (pad)
      if (double value = pad->getYAxisRaw(stick); value != 0) return value;
  return 0;
}

// `model` counts only when the pad is made here; a pad that already has the id is returned with
// the model it has, but still becomes lastActive.
FlxGamepad* FlxGamepadManager::createByID(int32_t id, std::optional<FlxGamepadModel> model) {
  if (id < 0) return nullptr;
  // Growing to id + 1 fills the gap with null: id 3 on a list of one leaves 1 and 2 free for
  // freeID to hand out.
  if (static_cast<size_t>(id) >= _gamepads.size()) _gamepads.resize(id + 1);
  runtime::Ref<FlxGamepad> pad = _gamepads[id];
  if (!pad) {
    pad = runtime::make<FlxGamepad>(id, this, model);
    _gamepads[id] = pad;
    auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
    if (slot != _activeGamepads.end())
      *slot = pad;
    else
      _activeGamepads.push_back(pad);
  }
  lastActive = pad;
  // Set only while empty, so after the first pad is removed this stays null until the next
  // createByID call.
  if (!firstActive) firstActive = pad;
  return pad.get();
}

void FlxGamepadManager::removeByID(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= _gamepads.size() || !_gamepads[id]) return;
  // This local reference keeps the pad alive through the signal and destroy() once both lists have
  // let go of it.
  runtime::Ref<FlxGamepad> pad = std::move(_gamepads[id]);
  auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), pad);
  if (slot != _activeGamepads.end()) {
    *slot = nullptr;
    // Sent before destroy(), so handlers get a pad that is still whole, though the lists and the
    // count no longer hold it.
    deviceDisconnected.dispatch(pad.get());
  }
  pad->destroy();
  if (lastActive == pad) lastActive = nullptr;
  if (firstActive == pad) firstActive = nullptr;
}

// The lowest null slot, or the size when there is none: {p0, null, p2} gives 1, {p0, p1} gives 2,
// which createByID then grows the list for.
int32_t FlxGamepadManager::freeID() const {
  auto slot = std::find(_gamepads.begin(), _gamepads.end(), nullptr);
  return static_cast<int32_t>(slot - _gamepads.begin());
}

void FlxGamepadManager::addGamepad(const Device& device) {
  if (!device) return;
  device->enabled = true;
  // The index only proves that the device is in the platform's list; it is not used as the pad id.
  if (findGamepadIndex(device.get()) < 0) return;
  for (const auto& pad : _gamepads)
    if (pad && pad->_device == device) return;
  // A device's place in the list moves down when an earlier one leaves, so
  // it may name a slot whose pad still polls another device: the new pad
  // takes the lowest free id instead, and no pad is taken over.
  FlxGamepadModel model = getModelFromDeviceName(device->name());
  // That model's table puts buttons on raw ids 0-5, where these devices
  // have their sticks and triggers.
  if (model == FlxGamepadModel::LOGITECH) model = FlxGamepadModel::XINPUT;
  // freeID names a slot without a pad, so this makes a new one and cannot return null. The device
  // is set before the signal, so handlers can read it.
  FlxGamepad* pad = createByID(freeID(), model);
  pad->_device = device;
  deviceConnected.dispatch(pad);
}

void FlxGamepadManager::removeGamepad(const platform::app::GameInputDevice* device) {
  if (!device) return;
  // Going by index stays valid here, as removeByID empties a slot without shrinking the list.
  for (size_t i = 0; i < _gamepads.size(); ++i)
    if (_gamepads[i] && _gamepads[i]->_device.get() == device) removeByID(static_cast<int32_t>(i));
}

int32_t FlxGamepadManager::findGamepadIndex(const platform::app::GameInputDevice* device) const {
  return _gameInput().indexOf(device);
}

// The patterns must themselves be lower case and free of "-" and "_", or they can never match:
// "Joy-Con (L)" becomes "joycon (l)" and gives SWITCH_JOYCON_LEFT.
FlxGamepadModel FlxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name) {
  using M = FlxGamepadModel;
  if (!name) return M::UNKNOWN;
  std::string n;
  for (char c : *name)
    if (c != '-' && c != '_') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto has = [&n](const char* text) { return n.find(text) != std::string::npos; };
  if (has("ouya")) return M::OUYA;
  if (has("wireless controller") || has("ps4") || has("dualshock 4")) return M::PS4;
  if (has("ps5") || has("dualsense")) return M::PS5;
  // Comes before the xinput rule, so a name with both words gives LOGITECH; addGamepad then swaps
  // that for XINPUT, but a direct caller gets LOGITECH.
  if (has("logitech")) return M::LOGITECH;
  if ((has("xbox") && has("360")) || has("xinput")) return M::XINPUT;
  if (has("nintendo rvlcnt01tr") || has("nintendo rvlcnt01")) return M::WII_REMOTE;
  if (has("mayflash wiimote pc adapter")) return M::MAYFLASH_WII_REMOTE;
  if (has("pro controller") || has("joycon l+r")) return M::SWITCH_PRO;
  if (has("joycon (l)")) return M::SWITCH_JOYCON_LEFT;
  if (has("joycon (r)")) return M::SWITCH_JOYCON_RIGHT;
  if (has("mfi")) return M::MFI;
  return M::UNKNOWN;
}

void FlxGamepadManager::update() {
  for (const auto& pad : _gamepads)
    if (pad) pad->update();
}

void FlxGamepadManager::reset() {
  for (const auto& pad : _gamepads)
    if (pad) pad->reset();
}

// Pads are destroyed directly, not through removeByID, so deviceDisconnected is not sent.
void FlxGamepadManager::destroy() {
  for (const auto& pad : _gamepads)
    if (pad) pad->destroy();
  _gamepads.clear();
  firstActive = nullptr;
  lastActive = nullptr;
  // The listeners capture `this` and must come off before the manager goes; the flag keeps a
  // second call from removing them again.
  if (listening_) {
    _gameInput().deviceAdded.remove(addedListener_);
    _gameInput().deviceRemoved.remove(removedListener_);
    listening_ = false;
  }
}

RUNTIME_REGISTER() {
  using M = FlxGamepadManager;
  runtime::ClassBuilder<M> builder("flixel.input.gamepad.FlxGamepadManager");
  // The two signals need getters of their own, because what the runtime sees is the object inside
  // the C++ wrapper, not the wrapper field.
  builder.info()->ownField(runtime::Symbol("deviceConnected")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<M*>(o)->deviceConnected.signal());
  };
  builder.info()->ownField(runtime::Symbol("deviceDisconnected")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<M*>(o)->deviceDisconnected.signal());
  };
  builder.constructor<>()
      .field("firstActive", &M::firstActive)
      .field("lastActive", &M::lastActive)
      .field("globalDeadZone", &M::globalDeadZone)
      .field("acceptMode", &M::acceptMode)
      .getter("numActiveGamepads", &M::get_numActiveGamepads)
      .method("get_numActiveGamepads", &M::get_numActiveGamepads)
      .method("getByID", &M::getByID)
      .method("getFirstActiveGamepad", &M::getFirstActiveGamepad)
      .method("getFirstActiveGamepadID", &M::getFirstActiveGamepadID)
      .method("getActiveGamepadIDs", &M::getActiveGamepadIDs, {runtime::Dynamic()})
      .method("getActiveGamepads", &M::getActiveGamepads, {runtime::Dynamic()})
      .method("anyButton", &M::anyButton, {runtime::Dynamic(FlxInputState::PRESSED)})
      .method("anyInput", &M::anyInput)
      .method("anyPressed", &M::anyPressed)
      .method("anyJustPressed", &M::anyJustPressed)
      .method("anyJustReleased", &M::anyJustReleased)
      .method("anyHasState", &M::anyHasState)
      .method("anyMovedXAxis", &M::anyMovedXAxis)
      .method("anyMovedYAxis", &M::anyMovedYAxis)
      .method("createByID", &M::createByID, {runtime::Dynamic()})
      .method("removeByID", &M::removeByID)
      .staticMethod("getModelFromDeviceName", &M::getModelFromDeviceName)
      .method("update", &M::update)
      .method("reset", &M::reset)
      .method("onFocus", &M::onFocus)
      .method("onFocusLost", &M::onFocusLost)
      .method("destroy", &M::destroy);
}

}  // namespace flixel::input::gamepad
