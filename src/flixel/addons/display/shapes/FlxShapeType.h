#pragma once
// The kinds of shape sprites; a registered enumeration.

namespace flixel::addons::display::shapes {

enum class FlxShapeType {
  ARROW,
  BOX,
  CIRCLE,
  CROSS,
  DONUT,
  DOUBLE_CIRCLE,
  GRID,
  LIGHTNING,
  LINE,
  SQUARE_DONUT,
  UNKNOWN
};

}  // namespace flixel::addons::display::shapes
