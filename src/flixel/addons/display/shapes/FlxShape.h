#pragma once
// A sprite whose bitmap holds one vector shape, drawn with a fill colour and
// a line style. Setting a shape property marks the bitmap stale; the next
// draw redraws it once. The bitmap is larger than the hitbox by the room
// the stroke needs (`strokeBuffer`), and the offset hides the difference.

#include <cstdint>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/shapes/FlxShapeType.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "runtime/Dynamic.h"

namespace flixel::addons::display::shapes {

class FlxShape : public FlxSprite {
  RUNTIME_OBJECT(FlxShape)
 public:
  FlxShape();
  ~FlxShape() override;
  // `lineStyle` is a record with a `thickness` (and a `color`), or null.
  void construct(double x, double y, double canvasWidth, double canvasHeight,
                 const runtime::Dynamic& lineStyle, uint32_t fillColor, double trueWidth = 0,
                 double trueHeight = 0);
  void destroy() override;
  void draw() override;

  virtual void drawSpecificShape(const platform::geom::Matrix* matrix);
  virtual double getStrokeOffsetX();
  virtual double getStrokeOffsetY();
  virtual double get_strokeBuffer();

  void redrawShape();
  void fixBoundaries(double trueWidth, double trueHeight);
  platform::geom::Matrix& getStrokeOffsetMatrix(platform::geom::Matrix& matrix);

  uint32_t set_fillColor(uint32_t value);
  runtime::Dynamic set_lineStyle(const runtime::Dynamic& value);
  double set_shapeWidth(double value);
  double set_shapeHeight(double value);

  // The line thickness by the number rule: absent or null 0, true 1,
  // false 0.
  double lineThickness() const;
  // The line style `FlxSpriteUtil` draws with; none without a record.
  std::optional<util::LineStyle> utilLineStyle() const;

  runtime::Dynamic lineStyle;
  uint32_t fillColor = 0;
  double shapeWidth = 0;
  double shapeHeight = 0;
  FlxShapeType shape_id = FlxShapeType::UNKNOWN;
  bool shapeDirty = false;
  util::RenderStyle _drawStyle;
};

}  // namespace flixel::addons::display::shapes
