#pragma once
// Mouse motion that counts only while one mouse button is held; the motion
// is still followed while the button is up, so a press reports only what
// moved since the previous evaluation.

#include "flixel/input/actions/FlxActionInputAnalogMouseMotion.h"

namespace flixel::input::actions {

class FlxActionInputAnalogClickAndDragMouseMotion : public FlxActionInputAnalogMouseMotion {
  RUNTIME_OBJECT(FlxActionInputAnalogClickAndDragMouseMotion)
 public:
  void construct(int32_t buttonID, int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS,
                 int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                 bool invertX = false);

  void updateValues(double x, double y) override;

  // -1 left, -2 middle, -3 right.
  int32_t button = -1;
};

}  // namespace flixel::input::actions
