#include "flixel/input/gamepad/FlxGamepadManager.h"

#include <algorithm>

#include "runtime/Bind.h"

namespace flixel::input::gamepad {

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

bool FlxGamepadManager::anyHasState(int32_t inputID, int32_t state) const {
  for (const auto& pad : _gamepads)
    if (pad && pad->checkStatus(inputID, state)) return true;
  return false;
}

FlxGamepad* FlxGamepadManager::createByID(int32_t id, runtime::Dynamic model,
                                          runtime::Ref<mappings::FlxTypedGamepadMapping> mapping) {
  if (id < 0) return nullptr;
  if (static_cast<size_t>(id) >= _gamepads.size()) _gamepads.resize(id + 1);
  if (_gamepads[id]) return _gamepads[id].get();
  auto pad = runtime::make<FlxGamepad>(id, this, std::move(model), std::move(mapping));
  _gamepads[id] = pad;
  _activeGamepads.push_back(pad);
  deviceConnected.dispatch(pad.get());
  return pad.get();
}

void FlxGamepadManager::removeByID(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= _gamepads.size() || !_gamepads[id]) return;
  runtime::Ref<FlxGamepad> pad = std::move(_gamepads[id]);
  std::erase(_activeGamepads, pad);
  deviceDisconnected.dispatch(pad.get());
  pad->destroy();
}

void FlxGamepadManager::update() {
  for (const auto& pad : _gamepads)
    if (pad) pad->update();
}

void FlxGamepadManager::reset() {
  for (const auto& pad : _gamepads)
    if (pad) pad->reset();
}

void FlxGamepadManager::destroy() {
  for (const auto& pad : _gamepads)
    if (pad) pad->destroy();
  _gamepads.clear();
  _activeGamepads.clear();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGamepadManager> builder("flixel.input.gamepad.FlxGamepadManager");
  builder.info()->ownField(runtime::Symbol("deviceConnected")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxGamepadManager*>(o)->deviceConnected.signal());
  };
  builder.info()->ownField(runtime::Symbol("deviceDisconnected")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxGamepadManager*>(o)->deviceDisconnected.signal());
  };
  builder.constructor<>()
      .field("globalDeadZone", &FlxGamepadManager::globalDeadZone)
      .field("acceptMode", &FlxGamepadManager::acceptMode)
      .getter("numActiveGamepads", &FlxGamepadManager::get_numActiveGamepads)
      .method("getByID", &FlxGamepadManager::getByID)
      .method("getFirstActiveGamepad", &FlxGamepadManager::getFirstActiveGamepad)
      .method("getFirstActiveGamepadID", &FlxGamepadManager::getFirstActiveGamepadID)
      .method("anyHasState", &FlxGamepadManager::anyHasState)
      .method("createByID", &FlxGamepadManager::createByID)
      .method("removeByID", &FlxGamepadManager::removeByID)
      .method("update", &FlxGamepadManager::update)
      .method("reset", &FlxGamepadManager::reset)
      .method("destroy", &FlxGamepadManager::destroy);
}

}  // namespace flixel::input::gamepad
