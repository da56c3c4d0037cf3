/*
 * Defines the runtime's description of the batch-kind enum on the first call of one function,
 * keeps the reference in a static, and makes the registration block call it too.
 */
#include "flixel/graphics/tile/FlxDrawItemType.h"

#include "runtime/Bind.h"
#include "runtime/Registry.h"

namespace flixel::graphics::tile {

const runtime::EnumInfo& drawItemTypeInfo() {
  static const runtime::EnumInfo& info = [] () -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.graphics.tile.FlxDrawItemType", "FlxDrawItemType.");
    // Only an empty entry is filled, so names already present are not added twice.
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("TILES"), 0);
      e->addConstructor(runtime::Symbol("TRIANGLES"), 0);
    }
    return *e;
  }();
  return info;
}

RUNTIME_REGISTER() { drawItemTypeInfo(); }

}  // namespace flixel::graphics::tile
