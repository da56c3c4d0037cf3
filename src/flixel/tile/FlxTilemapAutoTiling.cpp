/*
 * Registers the auto-tiling modes for scripts; the names follow the C++ enumerators' order, so
 * both lists change together.
 */
#include "flixel/tile/FlxTilemapAutoTiling.h"

#include "runtime/Bind.h"

namespace flixel::tile {

RUNTIME_REGISTER() {
  runtime::defineEnum<FlxTilemapAutoTiling>("flixel.tile.FlxTilemapAutoTiling",
                                            {"OFF", "AUTO", "ALT", "FULL"}, "FlxTilemapAutoTiling.");
}

}  // namespace flixel::tile
