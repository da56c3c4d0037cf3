#pragma once
// A view of a point without its mutating operations: the view reads through
// to the point, which can still change through other handles.

#include "flixel/math/FlxPoint.h"

namespace flixel::math {

class FlxReadOnlyPoint {
 public:
  FlxReadOnlyPoint() = default;
  FlxReadOnlyPoint(FlxPoint point) : point_(std::move(point)) {}

  double x() const { return point_->x; }
  double y() const { return point_->y; }
  double length() const { return point_->get_length(); }
  double radians() const { return point_->get_radians(); }
  double degrees() const { return point_->get_degrees(); }

  // Every query of the point; the mutating operations are out of reach.
  const FlxBasePoint* operator->() const { return point_.ptr(); }
  void put() const { point_->put(); }
  void putWeak() const { point_->putWeak(); }

 private:
  FlxPoint point_;
};

}  // namespace flixel::math
