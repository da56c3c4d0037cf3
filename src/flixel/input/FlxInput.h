#pragma once
// One digital input as a four-state machine. Press and release events may
// arrive at any moment between two steps; `update` at the start of each step
// turns a just-state into the plain one only after it has been seen for one
// whole step.

#include <cstdint>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/IFlxInput.h"
#include "runtime/Object.h"

namespace flixel::input {

class FlxInput : public runtime::Object, public IFlxInput {
  RUNTIME_OBJECT(FlxInput)
 public:
  void construct(int32_t id) { ID = id; }

  virtual void update();
  void press();
  void release();
  // Back to RELEASED at once, without a just-released step.
  void reset();
  bool hasState(int32_t state) const;

  bool get_justReleased() const override { return current == FlxInputState::JUST_RELEASED; }
  bool get_released() const override { return current <= FlxInputState::RELEASED; }
  bool get_pressed() const override { return current >= FlxInputState::PRESSED; }
  bool get_justPressed() const override { return current == FlxInputState::JUST_PRESSED; }

  int32_t ID = 0;
  int32_t current = FlxInputState::RELEASED;
  int32_t last = FlxInputState::RELEASED;
};

}  // namespace flixel::input
