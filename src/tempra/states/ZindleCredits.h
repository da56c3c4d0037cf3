#pragma once
// The credits video that ends a story run: the video fitted to the game's
// width, a controls hint, Enter to skip, and a small character that pops up
// from the bottom after 20 seconds, waves once and slides away. The end of
// the video or a skip returns to the title screen with the menu music.

#include "tempra/backend/MusicBeatState.h"

namespace flixel {
class FlxSprite;
}
namespace tempra::objects::video {
class TempraVideoSprite;
}

namespace tempra::states {

class ZindleCredits : public backend::MusicBeatState {
  RUNTIME_OBJECT(ZindleCredits)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;

  // Leaves for the title screen; only the first call does anything.
  void exit();

  runtime::Ref<flixel::FlxSprite> hiSprite;
  runtime::Ref<objects::video::TempraVideoSprite> video;
  bool skipped = false;
  // Seconds since the state started; -111111 once the pop-up has shown.
  double holdTime = 0;
};

}  // namespace tempra::states
