/*
 * Draws a circle as a shape whose width and height are both twice the radius. It narrows the
 * stroke buffer to one thickness, which the base class then uses for canvas, offset and matrix
 * alike.
 */
#include "flixel/addons/display/shapes/FlxShapeCircle.h"

#include "runtime/Bind.h"

namespace flixel::addons::display::shapes {

using runtime::Dynamic;

void FlxShapeCircle::construct(double x, double y, double newRadius, const Dynamic& style, uint32_t fill) {
  FlxShape::construct(x, y, 0, 0, style, fill, newRadius * 2, newRadius * 2);
  set_radius(newRadius);
  // Set after the base construct, which resets it to UNKNOWN.
  shape_id = FlxShapeType::CIRCLE;
}

double FlxShapeCircle::set_radius(double value) {
  radius = value;
  // The circle is drawn from `radius` but the canvas is sized from these two, so they must change
  // together.
  shapeWidth = shapeHeight = value * 2;
  shapeDirty = true;
  return value;
}

// With radius 10 and thickness 4 the canvas is 24, the offset 2, and the centre moves from 10 to
// 12, the middle of the canvas.
double FlxShapeCircle::get_strokeBuffer() { return lineThickness(); }
double FlxShapeCircle::getStrokeOffsetX() { return get_strokeBuffer() * 0.5; }
double FlxShapeCircle::getStrokeOffsetY() { return get_strokeBuffer() * 0.5; }

void FlxShapeCircle::drawSpecificShape(const platform::geom::Matrix* matrix) {
  std::optional<util::LineStyle> line = utilLineStyle();
  util::RenderStyle style;
  if (matrix) style.matrix = *matrix;
  util::FlxSpriteUtil::drawCircle(this, radius, radius, radius, util::FlxColor(fillColor),
                                  line ? &*line : nullptr, &style);
}

RUNTIME_REGISTER() {
  using C = FlxShapeCircle;
  runtime::ClassBuilder<C>("flixel.addons.display.shapes.FlxShapeCircle",
                           "flixel.addons.display.shapes.FlxShape")
      .constructor<double, double, double, Dynamic, uint32_t>()
      .field("radius", &C::radius)
      .setter("radius", &C::set_radius);
}

}  // namespace flixel::addons::display::shapes
