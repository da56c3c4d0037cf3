#pragma once
// The input managers (keyboard, mouse, touch, gamepads, action sets) in the
// order the game updates them, reached as `FlxG.inputs`. Managers are runtime
// objects implementing `IFlxInputManager`; a null object, or one that is no
// manager, is refused with a warning, since the per-step loops call every
// listed manager.

#include <vector>

#include "runtime/Object.h"

namespace flixel::input {
class IFlxInputManager;
}

namespace flixel::system::frontEnds {

class InputFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(InputFrontEnd)
 public:
  using ObjectRef = runtime::Ref<runtime::Object>;

  // Appends the manager unless this very object is listed; returns it.
  runtime::Object* addInput(runtime::Object* input);
  // Appends it unless a manager of the same class is listed; returns the
  // argument either way.
  runtime::Object* addUniqueType(runtime::Object* input);
  runtime::Object* add(runtime::Object* input) { return addUniqueType(input); }
  // Puts `newInput` in the old one's place; null when the old one is not
  // listed (nothing changes then).
  runtime::Object* replace(runtime::Object* oldInput, runtime::Object* newInput, bool destroyOld = false);
  void reset();
  void update();
  void onFocus();
  void onFocusLost();
  void onStateSwitch();
  // Destroys every manager; the list keeps them.
  void destroy();

  template <class T>
  T* addInput(const runtime::Ref<T>& input) {
    return dynamic_cast<T*>(addInput(static_cast<runtime::Object*>(input.get())));
  }
  template <class T>
  T* addUniqueType(const runtime::Ref<T>& input) {
    return dynamic_cast<T*>(addUniqueType(static_cast<runtime::Object*>(input.get())));
  }

  const std::vector<ObjectRef>& list() const { return list_; }
  bool resetOnStateSwitch = true;

 private:
  input::IFlxInputManager* accept(runtime::Object* input, const char* operation) const;

  std::vector<ObjectRef> list_;
  // The same managers seen through their interface, index for index.
  std::vector<input::IFlxInputManager*> managers_;
};

}  // namespace flixel::system::frontEnds
