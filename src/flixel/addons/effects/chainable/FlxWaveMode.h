#pragma once
// Where along an image a wave acts: every line at full amplitude (`ALL`),
// fading out from the first line to the centre (`START`), or fading in from
// the centre to the last line (`END`).

namespace flixel::addons::effects::chainable {

enum class FlxWaveMode { ALL, START, END };

}  // namespace flixel::addons::effects::chainable
