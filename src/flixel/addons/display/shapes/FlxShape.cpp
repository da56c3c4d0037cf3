/*
 * Keeps a vector shape rendered in a sprite's bitmap and redraws it only when something changed.
 * Property setters set `shapeDirty`; draw() then calls redrawShape(), which sizes and clears the
 * canvas, fits the hitbox and offset to the shape, and calls drawSpecificShape(), the hook a
 * subclass overrides. The stroke buffer drives the canvas size, the sprite offset and the drawing
 * matrix, so an override of get_strokeBuffer() affects all three.
 */
#include "flixel/addons/display/shapes/FlxShape.h"

#include <algorithm>
#include <cmath>

#include "flixel/math/FlxMatrix.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"

namespace flixel::addons::display::shapes {

using runtime::Dynamic;
using runtime::Symbol;

FlxShape::FlxShape() = default;
FlxShape::~FlxShape() = default;

void FlxShape::construct(double x, double y, double canvasWidth, double canvasHeight, const Dynamic& style,
                         uint32_t fill, double trueWidth, double trueHeight) {
  shapeDirty = false;
  shape_id = FlxShapeType::UNKNOWN;
  FlxSprite::construct(x, y);
  // The style must be stored before the canvas is sized, because get_strokeBuffer() reads the
  // thickness from it.
  set_lineStyle(style);
  set_fillColor(fill);
  // A canvas size of 0 asks for one derived from the shape. With trueWidth 20 and thickness 4 the
  // buffer here is 8, so the canvas is 28 wide.
  if (canvasWidth == 0 && trueWidth != 0) canvasWidth = trueWidth + get_strokeBuffer();
  if (canvasHeight == 0 && trueHeight != 0) canvasHeight = trueHeight + get_strokeBuffer();
  shapeWidth = trueWidth;
  shapeHeight = trueHeight;
  // NaN counts as below 1 too.
  if (!(canvasWidth >= 1)) canvasWidth = 1;
  if (!(canvasHeight >= 1)) canvasHeight = 1;
  set_width(canvasWidth);
  set_height(canvasHeight);
  makeGraphic(int32_t(canvasWidth), int32_t(canvasHeight), 0, true);
  _drawStyle = util::RenderStyle{};
  _drawStyle.smoothing = true;
  _drawStyle.blendMode = platform::display::BlendMode::NORMAL;
  // Only a canvas larger in both directions needs its hitbox shrunk to the shape and its offset
  // set.
  if (trueWidth != 0 && trueHeight != 0 && trueWidth < canvasWidth && trueHeight < canvasHeight)
    fixBoundaries(trueWidth, trueHeight);
  // Nothing has been drawn yet; the bitmap stays transparent until the first draw.
  shapeDirty = true;
}

void FlxShape::destroy() {
  lineStyle = Dynamic();
  shapeDirty = true;
  FlxSprite::destroy();
}

void FlxShape::draw() {
  if (shapeDirty) {
    redrawShape();
    // Cleared after the redraw, not before, because fixBoundaries() sets the flag again on the
    // way.
    shapeDirty = false;
  }
  FlxSprite::draw();
}

// ------------------------------------------------------------- properties

double FlxShape::lineThickness() const {
  auto* record = lineStyle.as<runtime::Anon>();
  if (!record) return 0;
  const Dynamic thickness = record->get(Symbol("thickness"));
  if (thickness.isBool()) return thickness.isTrue() ? 1 : 0;
  return thickness.isNumber() ? thickness.asFloat() : 0;
}

// No record means no outline at all, while a record without a thickness gives a style of thickness
// 0. A missing colour keeps LineStyle's default.
std::optional<util::LineStyle> FlxShape::utilLineStyle() const {
  auto* record = lineStyle.as<runtime::Anon>();
  if (!record) return std::nullopt;
  util::LineStyle style;
  style.thickness = lineThickness();
  if (Dynamic c = record->get(Symbol("color")); c.isNumber())
    style.color = util::FlxColor(uint32_t(c.asInt()));
  return style;
}

// Like the other setters here, marks the bitmap stale even when the value is the same. Assigning
// the field directly does not.
uint32_t FlxShape::set_fillColor(uint32_t value) {
  fillColor = value;
  shapeDirty = true;
  return value;
}

Dynamic FlxShape::set_lineStyle(const Dynamic& value) {
  lineStyle = value;
  shapeDirty = true;
  return value;
}

double FlxShape::set_shapeWidth(double value) {
  shapeWidth = value;
  shapeDirty = true;
  return value;
}

double FlxShape::set_shapeHeight(double value) {
  shapeHeight = value;
  shapeDirty = true;
  return value;
}

// Total extra canvas along each axis. The offsets below take a quarter of it, half the thickness:
// thickness 4 gives a buffer of 8 and an offset of 2.
double FlxShape::get_strokeBuffer() { return lineThickness() * 2; }
double FlxShape::getStrokeOffsetX() { return get_strokeBuffer() * 0.25; }
double FlxShape::getStrokeOffsetY() { return get_strokeBuffer() * 0.25; }
void FlxShape::drawSpecificShape(const platform::geom::Matrix*) {}

// ---------------------------------------------------------------- drawing

void FlxShape::fixBoundaries(double trueWidth, double trueHeight) {
  set_width(trueWidth);
  set_height(trueHeight);
  offset->set(getStrokeOffsetX(), getStrokeOffsetY());
  shapeDirty = true;
}

// Overwrites the given matrix with a shift of half the buffer, so the spare room is split evenly
// between opposite sides.
platform::geom::Matrix& FlxShape::getStrokeOffsetMatrix(platform::geom::Matrix& matrix) {
  const double buffer = get_strokeBuffer() * 0.5;
  matrix.identity();
  matrix.translate(buffer, buffer);
  return matrix;
}

void FlxShape::redrawShape() {
  // The canvas follows the shape's current size: redrawn into the old one, a
  // grown shape would be clipped and its hitbox left stale.
  const double buffer = get_strokeBuffer();
  // Whole pixels, and at least 1 so that a bitmap can exist. A width of 20.7 with a buffer of 2.5
  // gives 22.5, cut to 22.
  const int32_t canvasWidth = std::max(1, int32_t(std::trunc(shapeWidth) + buffer));
  const int32_t canvasHeight = std::max(1, int32_t(std::trunc(shapeHeight) + buffer));
  auto pixels = get_pixels();
  if (pixels && pixels->width() == canvasWidth && pixels->height() == canvasHeight) {
    // Same size, so the bitmap is reused; wiping it keeps the previous shape from showing through.
    pixels->fillRect(pixels->rect(), 0);
  } else {
    makeGraphic(canvasWidth, canvasHeight, 0, true);
  }
  // Runs after the canvas step, so the hitbox ends up as the shape's size and not the canvas's.
  fixBoundaries(shapeWidth, shapeHeight);
  const bool shifted = lineThickness() > 1;
  // The matrix is the sprite's own scratch `_matrix`, so an override must use or copy it within
  // the call. Lines of thickness 1 or less are drawn unshifted, with null.
  drawSpecificShape(shifted ? &getStrokeOffsetMatrix(*_matrix) : nullptr);
}

// -------------------------------------------------------------- registry

RUNTIME_REGISTER() {
  using S = FlxShape;
  runtime::ClassBuilder<S>("flixel.addons.display.shapes.FlxShape", "flixel.FlxSprite")
      .constructor<double, double, double, double, Dynamic, uint32_t, double, double>(
          {Dynamic(0), Dynamic(0)})
      .field("lineStyle", &S::lineStyle)
      .setter("lineStyle", &S::set_lineStyle)
      .field("fillColor", &S::fillColor)
      .setter("fillColor", &S::set_fillColor)
      .field("shapeWidth", &S::shapeWidth)
      .setter("shapeWidth", &S::set_shapeWidth)
      .field("shapeHeight", &S::shapeHeight)
      .setter("shapeHeight", &S::set_shapeHeight)
      .field("shape_id", &S::shape_id)
      .field("shapeDirty", &S::shapeDirty)
      .getter("strokeBuffer", &S::get_strokeBuffer)
      .method("redrawShape", &S::redrawShape)
      .method("fixBoundaries", &S::fixBoundaries)
      .method("getStrokeOffsetX", &S::getStrokeOffsetX)
      .method("getStrokeOffsetY", &S::getStrokeOffsetY)
      .rawMethod("drawSpecificShape", 1,
                 [](S* s, runtime::Args a) {
                   // A missing argument or one of another type becomes null, which draws
                   // unshifted.
                   auto* matrix = a.empty() ? nullptr : a[0].as<math::FlxMatrix>();
                   s->drawSpecificShape(matrix);
                   return Dynamic();
                 })
      .rawMethod("getStrokeOffsetMatrix", 1, [](S* s, runtime::Args a) {
        auto* matrix = a.empty() ? nullptr : a[0].as<math::FlxMatrix>();
        if (matrix) s->getStrokeOffsetMatrix(*matrix);
        // Returns the caller's own argument, already modified if it was a matrix.
        return a.empty() ? Dynamic() : a[0];
      });
}

}  // namespace flixel::addons::display::shapes
