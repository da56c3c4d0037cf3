#pragma once
// One digital controller action as the controller layer reports it.

#include "runtime/Object.h"

namespace flixel::input::actions {

class DigitalActionData : public runtime::Object {
  RUNTIME_OBJECT(DigitalActionData)
 public:
  void construct(bool active, bool state) {
    bActive = active;
    bState = state;
  }

  bool bActive = false;
  bool bState = false;
};

}  // namespace flixel::input::actions
