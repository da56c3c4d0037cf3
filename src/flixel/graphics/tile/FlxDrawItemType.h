#pragma once
// The two kinds of batch a camera stacks: textured quads and triangles.

namespace runtime {
class EnumInfo;
}

namespace flixel::graphics::tile {

enum class FlxDrawItemType { TILES, TRIANGLES };

const runtime::EnumInfo& drawItemTypeInfo();

}  // namespace flixel::graphics::tile
