#pragma once
// The arrangements a debugger overlay's windows could take; nothing acts on
// them.

namespace flixel::system::debug {

enum class FlxDebuggerLayout { STANDARD, MICRO, BIG, TOP, LEFT, RIGHT };

}  // namespace flixel::system::debug
