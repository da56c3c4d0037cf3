#pragma once
// Asks, for one fixed input state, whether keys of a key manager are in it.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input {

class FlxKeyManager;

class FlxBaseKeyList : public runtime::Object {
  RUNTIME_OBJECT(FlxBaseKeyList)
 public:
  void construct(int32_t status, FlxKeyManager* keyManager);

  // The code must be one of the manager's keys; others answer false.
  bool check(int32_t keyCode) const;
  bool get_ANY() const;
  bool get_NONE() const { return !get_ANY(); }

  int32_t status = 0;
  // The manager owns its lists.
  runtime::WeakRef<FlxKeyManager> keyManager;
};

}  // namespace flixel::input
