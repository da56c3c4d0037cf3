/*
 * Raises the game's just-started flag, if there is a game, before the base outro begins, so a
 * completion callback finds it already set.
 */
#include "flixel/system/FlxIntroSplash.h"

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "runtime/Bind.h"

namespace flixel::system {

void FlxIntroSplash::startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) {
  if (FlxG::game) FlxG::game->_gameJustStarted = true;
  FlxSplash::startOutro(onOutroComplete);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxIntroSplash>("flixel.FlxIntroSplash", "flixel.system.FlxSplash");
}

}  // namespace flixel::system
