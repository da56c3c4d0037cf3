#pragma once
// Fits the fixed game area into the window: the size the game is shown at,
// where it sits and the factors by which cameras and input scale. This base
// mode stretches the game over the whole window.

#include <cstdint>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxHorizontalAlign.h"
#include "flixel/util/FlxVerticalAlign.h"
#include "runtime/Object.h"

namespace flixel::system::scaleModes {

class BaseScaleMode : public runtime::Object {
  RUNTIME_OBJECT(BaseScaleMode)
 public:
  using HorizontalAlign = util::FlxHorizontalAlign;
  using VerticalAlign = util::FlxVerticalAlign;

  void construct();

  // Re-fits the game into a window of this size. A minimised window (a side
  // of 0 or less) changes nothing: the fit would divide by zero.
  void onMeasure(int32_t width, int32_t height);
  virtual void updateGameSize(int32_t width, int32_t height);
  void updateDeviceSize(int32_t width, int32_t height);
  void updateScaleOffset();
  void updateOffsetX();
  void updateOffsetY();
  void updateGamePosition();
  HorizontalAlign set_horizontalAlign(HorizontalAlign value);
  VerticalAlign set_verticalAlign(VerticalAlign value);
  void setGlobalSize(int32_t width, int32_t height);

  math::FlxPoint deviceSize;
  math::FlxPoint gameSize;
  math::FlxPoint scale;
  math::FlxPoint offset;
  HorizontalAlign horizontalAlign = HorizontalAlign::CENTER;
  VerticalAlign verticalAlign = VerticalAlign::CENTER;
};

}  // namespace flixel::system::scaleModes
