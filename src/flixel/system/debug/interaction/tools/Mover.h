#pragma once
// Drags the selected objects with the pointer: as the active tool, or with
// any other tool while Control (Command on a Mac keyboard) is held. A drag
// that began with the key held goes on until the button is released.

#include "flixel/math/FlxPoint.h"
#include "flixel/system/debug/interaction/tools/Tool.h"

namespace flixel::system::debug::interaction::tools {

class Mover : public Tool {
  RUNTIME_OBJECT(Mover)

 public:
  static constexpr int32_t kControl = 17;
  static constexpr int32_t kCommand = 15;

  Tool* init(Interaction* brain) override;
  void update() override;

  void startDragging();
  void doDragging();
  void stopDragging() { _dragging = false; }

  bool _dragging = false;
  math::FlxPoint _lastCursorPosition;
};

}  // namespace flixel::system::debug::interaction::tools
