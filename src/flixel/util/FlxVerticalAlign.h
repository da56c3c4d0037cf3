#pragma once
// Vertical alignment within a box; scripts see it as an enumeration whose
// values print as their constructor names.

namespace flixel::util {

enum class FlxVerticalAlign { TOP, CENTER, BOTTOM };

}  // namespace flixel::util
