#pragma once
// Horizontal alignment within a box; scripts see it as an enumeration whose
// values print as their constructor names.

namespace flixel::util {

enum class FlxHorizontalAlign { LEFT, CENTER, RIGHT };

}  // namespace flixel::util
