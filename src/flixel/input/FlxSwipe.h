#pragma once
// One press-to-release gesture of a mouse button or a finger, in view
// coordinates of the main camera (y grows downwards). The swipe owns both
// points and gives them back to the pool when destroyed.

#include <cstdint>
#include <string>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Object.h"

namespace flixel::input {

class FlxSwipe : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxSwipe)
 public:
  // The end time is the game's ticks now.
  void construct(int32_t id, math::FlxPoint startPosition, math::FlxPoint endPosition, int32_t startTimeInTicks);
  void destroy() override;
  std::string toString() const override;

  double get_distance() const;
  double get_radians() const;
  double get_degrees() const;
  // Seconds.
  double get_duration() const { return (_endTimeInTicks - _startTimeInTicks) / 1000.0; }

  int32_t ID = 0;
  math::FlxPoint startPosition;
  math::FlxPoint endPosition;
  int32_t _startTimeInTicks = 0;
  int32_t _endTimeInTicks = 0;
};

}  // namespace flixel::input
