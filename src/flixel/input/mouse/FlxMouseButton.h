#pragma once
// One mouse button: an input that remembers where and when it was last
// pressed and leaves a swipe in `FlxG.swipes` when it is released.

#include <cstdint>

#include "flixel/input/FlxInput.h"
#include "flixel/math/FlxPoint.h"
#include "platform/input/MouseEvent.h"

namespace flixel::input::mouse {

class FlxMouseButton : public FlxInput {
  RUNTIME_OBJECT(FlxMouseButton)
 public:
  static constexpr int32_t LEFT = -1;
  static constexpr int32_t MIDDLE = -2;
  static constexpr int32_t RIGHT = -3;

  // The button of `FlxG.mouse` with that id, or null.
  static FlxMouseButton* getByID(int32_t id);

  void construct(int32_t id);
  void update() override;
  // Both are ignored while `FlxG.mouse.enabled` is false.
  void onDown(platform::input::MouseEvent& event);
  void onUp(platform::input::MouseEvent& event);
  void destroy();

  math::FlxPoint justPressedPosition;
  int32_t justPressedTimeInTicks = -1;
};

}  // namespace flixel::input::mouse
