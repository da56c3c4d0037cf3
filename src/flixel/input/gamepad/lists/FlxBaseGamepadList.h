#pragma once
// A gamepad's buttons tested against one input state, asked by input id or
// by raw id. Holds no state beyond the gamepad and the state it tests; every
// answer is read from the gamepad's buttons at the moment of the call.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::input::gamepad::lists {

class FlxBaseGamepadList : public runtime::Object {
  RUNTIME_OBJECT(FlxBaseGamepadList)
 public:
  void construct(int32_t status, FlxGamepad* gamepad);

  // ANY: some button has the state; NONE: none has it; any other id: the
  // mapped button has it.
  bool check(int32_t inputID) const;
  bool checkRaw(int32_t rawID) const;
  bool get_ANY() const;
  bool get_NONE() const { return !get_ANY(); }
  // True while the gamepad has no buttons yet.
  bool get_ALL() const;

  FlxGamepad* get_gamepad() const;

  int32_t status = 0;
  runtime::WeakRef<FlxGamepad> gamepad;
};

}  // namespace flixel::input::gamepad::lists
