/*
 * Registers the FlxShapeType constants with the runtime under their names, listed in the order the
 * enum declares them, so both lists must change together.
 */
#include "flixel/addons/display/shapes/FlxShapeType.h"

#include "runtime/Bind.h"

namespace flixel::addons::display::shapes {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxShapeType>("flixel.addons.display.shapes.FlxShapeType",
                                    {"ARROW", "BOX", "CIRCLE", "CROSS", "DONUT", "DOUBLE_CIRCLE", "GRID",
                                     "LIGHTNING", "LINE", "SQUARE_DONUT", "UNKNOWN"},
                                    "FlxShapeType.");
}

}  // namespace flixel::addons::display::shapes
