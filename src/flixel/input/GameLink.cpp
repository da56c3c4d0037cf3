/*
 * Reads the game's clock and converts stage positions by undoing the game object's offset and
 * scale.
 */
#include "flixel/input/GameLink.h"

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "platform/app/Stage.h"

namespace flixel::input {

int32_t gameTicks() { return FlxG::game ? FlxG::game->ticks : 0; }

platform::geom::Point stageToGame(double x, double y) {
  const FlxGame* game = FlxG::game;
  if (!game) return {x, y};
  // A zero scale counts as 1 to avoid dividing by zero. Stage x 300 with the game at 100 and scale
  // 2 becomes 100.
  const double sx = game->scaleX != 0 ? game->scaleX : 1;
  const double sy = game->scaleY != 0 ? game->scaleY : 1;
  return {(x - game->x) / sx, (y - game->y) / sy};
}

double gameMouseX() {
  const auto& stage = platform::app::Stage::current();
  return stageToGame(stage.mouseX(), stage.mouseY()).x;
}

double gameMouseY() {
  const auto& stage = platform::app::Stage::current();
  return stageToGame(stage.mouseX(), stage.mouseY()).y;
}

}  // namespace flixel::input
