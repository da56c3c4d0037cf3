#pragma once
// A running song for the Lua fuzz targets: a game object whose current
// screen is a fresh gameplay state for each input, as the Lua functions
// need it, with the script budget short so an endless script ends fast.
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "runtime/ScriptBudget.h"
#include "tempra/states/PlayState.h"

namespace fuzz {

inline flixel::FlxGame& luaGame() {
  static runtime::Ref<flixel::FlxGame> game = [] {
    runtime::ScriptBudget::limitSeconds = 0.05;
    return runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState{}, 60, 60, true, false);
  }();
  return *game;
}

// A new gameplay state, made the current screen.
inline runtime::Ref<tempra::states::PlayState> freshSong() {
  auto state = runtime::make<tempra::states::PlayState>();
  tempra::states::PlayState::instance = state;
  luaGame()._state = runtime::Ref<flixel::FlxState>(state.get());
  return state;
}

inline void endSong(tempra::states::PlayState& state) {
  luaGame()._state = nullptr;
  tempra::states::PlayState::instance = nullptr;
  state.destroy();
}

}  // namespace fuzz
