#pragma once
// Mouse motion since the previous evaluation, in units of `pixelsPerUnit`
// pixels, with a dead zone and optional inversion per axis.

#include "flixel/input/actions/FlxActionInputAnalog.h"

namespace flixel::input::actions {

class FlxActionInputAnalogMouseMotion : public FlxActionInputAnalog {
  RUNTIME_OBJECT(FlxActionInputAnalogMouseMotion)
 public:
  // A pixels-per-unit value below 1 becomes 1.
  void construct(int32_t trigger, int32_t axis = FlxAnalogAxisMode::EITHER_AXIS, int32_t pixelsPerUnit = 10,
                 double deadZone = 0.1, bool invertY = false, bool invertX = false);

  void update() override;
  void updateXYPosition(double x, double y);

  double lastX = 0;
  double lastY = 0;
  int32_t pixelsPerUnit = 10;
  double deadZone = 0.1;
  bool invertX = false;
  bool invertY = false;
};

}  // namespace flixel::input::actions
