#pragma once
// The loading screen's protocol with its host: it starts on "addedToStage",
// follows "progress" and "complete", and signals "unload" when the host may
// remove it and start the game. `showOn` is the host side: it puts the
// screen on a stage and takes it off again on "unload".

#include <cstdint>

#include "platform/display/Sprite.h"

namespace platform::display {
class Stage;
}

namespace flixel::system::_FlxBasePreloader {

class DefaultPreloader : public platform::display::Sprite {
  RUNTIME_OBJECT(DefaultPreloader)
 public:
  void construct();

  virtual void onInit() {}
  virtual void onLoaded();
  virtual void onUpdate(int32_t bytesLoaded, int32_t bytesTotal) {}

  void showOn(platform::display::Stage& stage);
  platform::display::Stage* stage() const { return stage_; }
  // Whether the host has taken the screen off its stage.
  bool removed() const { return removed_; }

 private:
  platform::display::Stage* stage_ = nullptr;
  bool removed_ = false;
  uint64_t addedListener_ = 0;
  uint64_t progressListener_ = 0;
  uint64_t completeListener_ = 0;
};

}  // namespace flixel::system::_FlxBasePreloader
