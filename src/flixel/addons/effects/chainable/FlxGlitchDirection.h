#pragma once
// Whether a glitch cuts an image into rows shifted sideways (`HORIZONTAL`)
// or columns shifted up and down (`VERTICAL`).

namespace flixel::addons::effects::chainable {

enum class FlxGlitchDirection { HORIZONTAL, VERTICAL };

}  // namespace flixel::addons::effects::chainable
