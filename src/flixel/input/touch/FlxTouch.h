#pragma once
// One finger on the screen: a pointer with its own input state, pressure and
// where and when it went down. Touch objects are recycled by the manager.

#include <cstdint>

#include "flixel/input/FlxInput.h"
#include "flixel/input/FlxPointer.h"
#include "flixel/math/FlxPoint.h"
#include "platform/geom/Point.h"

namespace flixel::input::touch {

class FlxTouch : public FlxPointer {
  RUNTIME_OBJECT(FlxTouch)
 public:
  void construct(int32_t x = 0, int32_t y = 0, int32_t pointID = 0, double pressure = 0.0);

  // Stage coordinates.
  void setXY(int32_t x, int32_t y);
  void recycle(int32_t x, int32_t y, int32_t pointID, double pressure);
  void update();
  void destroy();

  int32_t get_touchPointID() const { return input ? input->ID : 0; }
  bool get_pressed() const { return input && input->get_pressed(); }
  bool get_justPressed() const { return input && input->get_justPressed(); }
  bool get_released() const { return !input || input->get_released(); }
  bool get_justReleased() const { return input && input->get_justReleased(); }

  double pressure = 0;
  runtime::Ref<FlxInput> input;
  platform::geom::Point flashPoint;
  math::FlxPoint justPressedPosition;
  int32_t justPressedTimeInTicks = -1;
};

}  // namespace flixel::input::touch
