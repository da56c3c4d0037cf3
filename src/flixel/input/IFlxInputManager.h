#pragma once
// What the input front end drives on every input manager: an update at the
// start of each step, resets on state switches, and the focus changes.
//
// This is a plain interface, not a runtime object, because the mouse is both
// a pointer (a runtime object) and a manager. Keep managers as
// `runtime::Ref<runtime::Object>` and reach this interface with
// `dynamic_cast<IFlxInputManager*>(object.get())`.

#include "flixel/util/IFlxDestroyable.h"

namespace flixel::input {

class IFlxInputManager : public util::IFlxDestroyable {
 public:
  void destroy() override = 0;
  virtual void reset() = 0;
  virtual void update() = 0;
  virtual void onFocus() = 0;
  virtual void onFocusLost() = 0;
};

}  // namespace flixel::input
