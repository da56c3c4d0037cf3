#pragma once
// What the input classes read of the game object: its step clock
// (`FlxG.game.ticks`, stamped on presses and swipes) and the pointer in its
// own pixels. Before a game object exists the clock reads 0 and the pointer
// is the stage's.

#include <cstdint>

#include "platform/geom/Point.h"

namespace flixel::input {

int32_t gameTicks();
double gameMouseX();
double gameMouseY();
// A stage position in the game display object's own pixels.
platform::geom::Point stageToGame(double x, double y);

}  // namespace flixel::input
