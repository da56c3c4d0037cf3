#pragma once
// A pair of ranges, one per axis, each kept in a pooled point as
// (minimum, maximum). `active` false tells the user to ignore both.

#include <optional>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/IFlxPooled.h"
#include "runtime/Object.h"

namespace tempra::objects {

class FlxPoint2 : public runtime::Object, public flixel::util::IFlxPooled {
  RUNTIME_OBJECT(FlxPoint2)
 public:
  // The maxima default to the minima.
  void construct(double minX = 0, double minY = 0, std::optional<double> maxX = {},
                 std::optional<double> maxY = {});

  // Gives both points back to their pool; the ranges are gone afterwards.
  void put() override;
  // Nothing to release beyond what `put` gives back.
  void destroy() override {}

  bool active = true;
  flixel::math::FlxPoint x;
  flixel::math::FlxPoint y;
};

}  // namespace tempra::objects
