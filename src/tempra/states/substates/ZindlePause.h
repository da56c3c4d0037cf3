#pragma once
// The pause overlay the gameplay state opens over itself: a dimmed screen,
// the pause box with its title and four picture buttons (resume, restart,
// options, exit) chosen with the menu keys, and looping pause music that
// fades in. It is left only through its buttons.

#include <cstdint>

#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::sound {
class FlxSound;
}

namespace tempra::states::substates {

class ZindlePause : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(ZindlePause)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;
  // Stops the pause music first.
  void destroy() override;

  // Plays the scroll sound also when `change` is 0.
  void changeSel(int32_t change = 0);
  void restartSong();
  void openOptions();
  void exitSong();

  int32_t curSel = 0;
  // resume, restart, option, exit.
  runtime::Ref<flixel::group::FlxTypedGroup> buttons;
  runtime::Ref<flixel::sound::FlxSound> pauseMusic;
  // Applied to every picture of the overlay.
  static double defScale;
  // The music the overlay plays; the gameplay state loads it up front.
  static constexpr const char* musicName = "pause_theme";
};

}  // namespace tempra::states::substates
