#pragma once
// A filled and stroked circle; the stroke is centred on the radius, so it
// needs half its thickness of room on each side.

#include "flixel/addons/display/shapes/FlxShape.h"

namespace flixel::addons::display::shapes {

class FlxShapeCircle : public FlxShape {
  RUNTIME_OBJECT(FlxShapeCircle)
 public:
  void construct(double x, double y, double radius, const runtime::Dynamic& lineStyle, uint32_t fillColor);

  void drawSpecificShape(const platform::geom::Matrix* matrix) override;
  double getStrokeOffsetX() override;
  double getStrokeOffsetY() override;
  double get_strokeBuffer() override;

  double set_radius(double value);

  double radius = 0;
};

}  // namespace flixel::addons::display::shapes
