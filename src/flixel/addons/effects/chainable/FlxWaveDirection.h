#pragma once
// Which lines of an image a wave moves: rows sideways (`HORIZONTAL`) or
// columns up and down (`VERTICAL`).

namespace flixel::addons::effects::chainable {

enum class FlxWaveDirection { HORIZONTAL, VERTICAL };

}  // namespace flixel::addons::effects::chainable
