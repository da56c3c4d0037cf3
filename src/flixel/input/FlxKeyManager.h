#pragma once
// Turns the stage's key-down and key-up events into one input per key and
// answers state queries by code, by arrays of codes and through four key
// lists. Events change states at once; `update` at the start of each step
// ages the just-states.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/FlxInput.h"
#include "flixel/input/IFlxInputManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Object.h"

namespace flixel::input {

class FlxKeyManager : public runtime::Object, public IFlxInputManager {
  RUNTIME_OBJECT(FlxKeyManager)
 public:
  using ListFactory = std::function<runtime::Ref<FlxBaseKeyList>(int32_t status, FlxKeyManager* manager)>;
  using KeyboardEvent = platform::input::KeyboardEvent;

  ~FlxKeyManager() override;
  void construct(ListFactory createList);

  virtual void onKeyUp(KeyboardEvent& event);
  virtual void onKeyDown(KeyboardEvent& event);
  virtual int32_t resolveKeyCode(const KeyboardEvent& event) const { return event.keyCode; }

  bool checkStatus(int32_t key, int32_t status) const;
  // The key must be one of the manager's; any other code answers false.
  bool checkStatusUnsafe(int32_t key, int32_t status) const;
  bool anyPressed(const std::vector<int32_t>& keys) const;
  bool anyJustPressed(const std::vector<int32_t>& keys) const;
  bool anyJustReleased(const std::vector<int32_t>& keys) const;
  bool checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const;
  int32_t firstPressed() const;
  int32_t firstJustPressed() const;
  int32_t firstJustReleased() const;
  std::vector<runtime::Ref<FlxInput>> getIsDown() const;
  FlxInput* getKey(int32_t code) const;

  void handlePreventDefaultKeys(int32_t keyCode, KeyboardEvent& event) const;
  bool inKeyArray(const std::vector<int32_t>& keys, const KeyboardEvent& event) const;
  void updateKeyStates(int32_t code, bool down);

  void update() override;
  // Releases every key, so a held key reads JUST_RELEASED in the next step.
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  void destroy() override;

  bool enabled = true;
  std::vector<int32_t> preventDefaultKeys;
  runtime::Ref<FlxBaseKeyList> pressed;
  runtime::Ref<FlxBaseKeyList> justPressed;
  runtime::Ref<FlxBaseKeyList> released;
  runtime::Ref<FlxBaseKeyList> justReleased;
  std::vector<runtime::Ref<FlxInput>> _keyListArray;
  std::unordered_map<int32_t, runtime::Ref<FlxInput>> _keyListMap;

 protected:
  void addKey(int32_t code);

 private:
  const FlxBaseKeyList* listFor(int32_t status) const;
  int32_t firstWith(int32_t status) const;
  void removeListeners();

  platform::input::EventDispatcher<KeyboardEvent>::Id downListener_ = 0;
  platform::input::EventDispatcher<KeyboardEvent>::Id upListener_ = 0;
};

}  // namespace flixel::input
