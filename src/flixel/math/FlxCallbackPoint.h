#pragma once
// A point that reports each change of its coordinates. Sprites use it for
// values (scale, offsets) whose change must update something else. It never
// goes to the pool.

#include <functional>

#include "flixel/math/FlxBasePoint.h"

namespace flixel::math {

class FlxCallbackPoint : public FlxBasePoint {
  RUNTIME_OBJECT(FlxCallbackPoint)
 public:
  using Callback = std::function<void(FlxBasePoint*)>;

  // With only the first callback given, it reports changes of either
  // coordinate; otherwise the three are the x, y and xy callbacks.
  void construct(Callback setXCallback, Callback setYCallback = {}, Callback setXYCallback = {});

  FlxBasePoint* set(double x = 0, double y = 0) override;
  double set_x(double value) override;
  double set_y(double value) override;
  void put() override {}
  void destroy() override;

  Callback _setXCallback;
  Callback _setYCallback;
  Callback _setXYCallback;
};

}  // namespace flixel::math
