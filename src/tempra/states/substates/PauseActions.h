#pragma once
// What both pause menus and the game-over overlay do the same way: reach
// the running song and the current music (scripts may open these overlays
// without either, so a missing one skips the step with a log), restart the
// song, open the options hub, and leave for the menu the run came from.

#include <string>

#include "runtime/Dynamic.h"

namespace flixel::sound {
class FlxSound;
}

namespace tempra::states {
class PlayState;
}

namespace tempra::states::substates {

class PauseActions {
 public:
  // The gameplay state that is the current state, else null after one log
  // naming the step skipped.
  static PlayState* runningSong(const std::string& step);
  // The engine's music, else null after one log naming the step skipped.
  static flixel::sound::FlxSound* currentMusic(const std::string& step);

  // The song paused and silenced, music and vocals, before it is left.
  static void silenceSong(bool music = true);
  // The options hub, entered from gameplay, with the pause music's sound
  // (`asset`, what `pauseMusic` loaded) carried on as its music, rising
  // from silence to 0.5 in 0.7 s. Without an options hub in this build,
  // nothing but one log.
  static void openOptions(flixel::sound::FlxSound* pauseMusic, const runtime::Dynamic& asset);
  // Resets the run's counters and switches to the story menu or freeplay,
  // as the run's mode reads when the menu is built, with the menu music.
  static void exitToMenu();
  // The story menu or freeplay, chosen when the switch happens.
  static void switchToMenu();

  static constexpr const char* kOptionsState = "tempra.data.options.OptionsState";

 private:
  static void logOnce(const std::string& message);
};

}  // namespace tempra::states::substates
