/*
 * Routes stage keyboard events to per-key inputs and answers queries from those inputs. An event's
 * code is resolved, checked against the keys to be withheld from other listeners, and then pressed
 * or released in the input found by code. The array and the map share the same input objects: the
 * array serves scans and stepping, the map serves lookups. Queries by status pass through the
 * wildcard codes ANY and NONE to the four key lists, which read the array back from this manager.
 */
#include "flixel/input/FlxKeyManager.h"

#include <algorithm>

#include "platform/app/Stage.h"
#include "runtime/Bind.h"

namespace flixel::input {

using namespace FlxInputState;
using platform::app::Stage;

namespace {
// These are key codes, not states. NONE has the same number as JUST_RELEASED, so the order of the
// key and status arguments matters.
constexpr int32_t ANY = -2;
constexpr int32_t NONE = -1;
}  // namespace

FlxKeyManager::~FlxKeyManager() { removeListeners(); }

void FlxKeyManager::construct(ListFactory createList) {
  Stage& stage = Stage::current();
  // The handlers capture a bare this, so they must be removed before the manager dies; the
  // destructor and destroy both see to it.
  downListener_ = stage.keyDown.add([this](KeyboardEvent& e) { onKeyDown(e); });
  upListener_ = stage.keyUp.add([this](KeyboardEvent& e) { onKeyUp(e); });
  pressed = createList(PRESSED, this);
  released = createList(RELEASED, this);
  justPressed = createList(JUST_PRESSED, this);
  justReleased = createList(JUST_RELEASED, this);
}

// Add each code once. A second add would point the map at a new input while the old one stays in
// the array, where scans still find it but events no longer reach it. Entries must not be null,
// since update and firstWith use them unchecked.
void FlxKeyManager::addKey(int32_t code) {
  auto key = runtime::make<FlxInput>(code);
  _keyListArray.push_back(key);
  _keyListMap[code] = key;
}

void FlxKeyManager::onKeyDown(KeyboardEvent& event) {
  const int32_t code = resolveKeyCode(event);
  // Runs before the enabled test, so a disabled manager still withholds these keys from other
  // listeners while leaving its inputs unchanged.
  handlePreventDefaultKeys(code, event);
  if (!enabled) return;
  if (FlxInput* key = getKey(code)) key->press();
}

void FlxKeyManager::onKeyUp(KeyboardEvent& event) {
  const int32_t code = resolveKeyCode(event);
  handlePreventDefaultKeys(code, event);
  if (!enabled) return;
  if (FlxInput* key = getKey(code)) key->release();
}

const FlxBaseKeyList* FlxKeyManager::listFor(int32_t status) const {
  switch (status) {
    case JUST_RELEASED: return justReleased.get();
    case RELEASED: return released.get();
    case PRESSED: return pressed.get();
    case JUST_PRESSED: return justPressed.get();
    default: return nullptr;
  }
}

// Handles the wildcards before any map lookup. ANY with PRESSED asks whether some key is down, and
// NONE with PRESSED whether no key is. A wildcard with an unknown status is false, even for NONE.
bool FlxKeyManager::checkStatus(int32_t key, int32_t status) const {
  if (key == ANY || key == NONE) {
    const FlxBaseKeyList* list = listFor(status);
    if (!list) return false;
    return key == ANY ? list->get_ANY() : list->get_NONE();
  }
  return checkStatusUnsafe(key, status);
}

bool FlxKeyManager::checkStatusUnsafe(int32_t key, int32_t status) const {
  const FlxInput* input = getKey(key);
  return input && input->hasState(status);
}

bool FlxKeyManager::anyPressed(const std::vector<int32_t>& keys) const { return checkKeyArrayState(keys, PRESSED); }
bool FlxKeyManager::anyJustPressed(const std::vector<int32_t>& keys) const {
  return checkKeyArrayState(keys, JUST_PRESSED);
}
bool FlxKeyManager::anyJustReleased(const std::vector<int32_t>& keys) const {
  return checkKeyArrayState(keys, JUST_RELEASED);
}

bool FlxKeyManager::checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const {
  // Goes through checkStatus, so the array may hold ANY or NONE as well as real codes. An empty
  // array answers false.
  return std::any_of(keys.begin(), keys.end(), [&](int32_t code) { return checkStatus(code, state); });
}

// Keys are tried in the order they were added, not the order they were pressed. NONE, -1, means
// that no key matched.
int32_t FlxKeyManager::firstWith(int32_t status) const {
  for (const auto& key : _keyListArray)
    if (key->hasState(status)) return key->ID;
  return NONE;
}

int32_t FlxKeyManager::firstPressed() const { return firstWith(PRESSED); }
int32_t FlxKeyManager::firstJustPressed() const { return firstWith(JUST_PRESSED); }
int32_t FlxKeyManager::firstJustReleased() const { return firstWith(JUST_RELEASED); }

std::vector<runtime::Ref<FlxInput>> FlxKeyManager::getIsDown() const {
  std::vector<runtime::Ref<FlxInput>> down;
  for (const auto& key : _keyListArray)
    if (key->get_pressed()) down.push_back(key);
  return down;
}

FlxInput* FlxKeyManager::getKey(int32_t code) const {
  auto it = _keyListMap.find(code);
  return it == _keyListMap.end() ? nullptr : it->second.get();
}

void FlxKeyManager::handlePreventDefaultKeys(int32_t keyCode, KeyboardEvent& event) const {
  const FlxInput* key = getKey(keyCode);
  // Codes without an input are left alone, even when they are listed in preventDefaultKeys.
  if (!key) return;
  if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), key->ID) == preventDefaultKeys.end()) return;
  event.stopImmediatePropagation();
  event.stopPropagation();
}

bool FlxKeyManager::inKeyArray(const std::vector<int32_t>& keys, const KeyboardEvent& event) const {
  const int32_t code = resolveKeyCode(event);
  // ANY in the array matches every event. The code comes from the virtual resolveKeyCode, so a
  // subclass's mapping applies here as it does in the event handlers.
  return std::any_of(keys.begin(), keys.end(), [code](int32_t k) { return k == code || k == ANY; });
}

// Sets a key from code instead of from an event, and does not look at enabled.
void FlxKeyManager::updateKeyStates(int32_t code, bool down) {
  FlxInput* key = getKey(code);
  if (!key) return;
  if (down)
    key->press();
  else
    key->release();
}

void FlxKeyManager::update() {
  // Ageing goes on while the manager is disabled, so a just-state cannot get stuck.
  for (const auto& key : _keyListArray) key->update();
}

void FlxKeyManager::reset() {
  // Uses release and not the input's own reset, so held keys still pass through JUST_RELEASED.
  // Keys already up end at RELEASED.
  for (const auto& key : _keyListArray) key->release();
}

void FlxKeyManager::removeListeners() {
  Stage& stage = Stage::current();
  if (downListener_) stage.keyDown.remove(downListener_);
  if (upListener_) stage.keyUp.remove(upListener_);
  // Zero marks a listener as absent, which makes a second call harmless, as when the destructor
  // runs after destroy.
  downListener_ = upListener_ = 0;
}

void FlxKeyManager::destroy() {
  removeListeners();
  _keyListArray.clear();
  _keyListMap.clear();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxKeyManager>("flixel.input.FlxKeyManager")
      .field("enabled", &FlxKeyManager::enabled)
      .field("preventDefaultKeys", &FlxKeyManager::preventDefaultKeys)
      .field("pressed", &FlxKeyManager::pressed)
      .field("justPressed", &FlxKeyManager::justPressed)
      .field("released", &FlxKeyManager::released)
      .field("justReleased", &FlxKeyManager::justReleased)
      .method("checkStatus", &FlxKeyManager::checkStatus)
      .method("checkStatusUnsafe", &FlxKeyManager::checkStatusUnsafe)
      .method("anyPressed", &FlxKeyManager::anyPressed)
      .method("anyJustPressed", &FlxKeyManager::anyJustPressed)
      .method("anyJustReleased", &FlxKeyManager::anyJustReleased)
      .method("checkKeyArrayState", &FlxKeyManager::checkKeyArrayState)
      .method("firstPressed", &FlxKeyManager::firstPressed)
      .method("firstJustPressed", &FlxKeyManager::firstJustPressed)
      .method("firstJustReleased", &FlxKeyManager::firstJustReleased)
      .method("getIsDown", &FlxKeyManager::getIsDown)
      .method("getKey", &FlxKeyManager::getKey)
      .method("updateKeyStates", &FlxKeyManager::updateKeyStates)
      .method("update", &FlxKeyManager::update)
      .method("reset", &FlxKeyManager::reset)
      .method("onFocus", &FlxKeyManager::onFocus)
      .method("onFocusLost", &FlxKeyManager::onFocusLost)
      .method("destroy", &FlxKeyManager::destroy);
}

}  // namespace flixel::input
