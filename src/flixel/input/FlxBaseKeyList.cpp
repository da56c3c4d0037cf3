/*
 * Forwards single-key checks to the key manager and scans the manager's inputs itself for the any
 * and none queries.
 */
#include "flixel/input/FlxBaseKeyList.h"

#include "flixel/input/FlxKeyManager.h"
#include "runtime/Bind.h"

namespace flixel::input {

void FlxBaseKeyList::construct(int32_t status_, FlxKeyManager* keyManager_) {
  status = status_;
  keyManager = keyManager_;
}

bool FlxBaseKeyList::check(int32_t keyCode) const {
  FlxKeyManager* manager = keyManager.get();
  // The unsafe check treats codes as plain keys, so the manager's ANY and NONE codes get no
  // special meaning here.
  return manager && manager->checkStatusUnsafe(keyCode, status);
}

bool FlxBaseKeyList::get_ANY() const {
  FlxKeyManager* manager = keyManager.get();
  // With the manager gone ANY is false, and NONE, being its negation, is therefore true.
  if (!manager) return false;
  for (const auto& key : manager->_keyListArray)
    if (key && key->hasState(status)) return true;
  return false;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxBaseKeyList>("flixel.input.FlxBaseKeyList")
      .constructor<int32_t, FlxKeyManager*>()
      .field("status", &FlxBaseKeyList::status)
      .method("check", &FlxBaseKeyList::check)
      .getter("ANY", &FlxBaseKeyList::get_ANY)
      .getter("NONE", &FlxBaseKeyList::get_NONE)
      .method("get_ANY", &FlxBaseKeyList::get_ANY)
      .method("get_NONE", &FlxBaseKeyList::get_NONE);
}

}  // namespace flixel::input
