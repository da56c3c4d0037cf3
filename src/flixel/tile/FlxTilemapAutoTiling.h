#pragma once
// How a tilemap turns a grid of filled and empty cells into tiles that fit
// their neighbours: not at all (`OFF`), by the four side neighbours into
// tiles 1 to 16 (`AUTO`), the same with open inner corners marked on
// enclosed cells (`ALT`), or by all eight neighbours into tiles 1 to 47
// (`FULL`). Scripts see an enumeration whose values print as
// "FlxTilemapAutoTiling.<name>".

namespace flixel::tile {

enum class FlxTilemapAutoTiling { OFF, AUTO, ALT, FULL };

}  // namespace flixel::tile
