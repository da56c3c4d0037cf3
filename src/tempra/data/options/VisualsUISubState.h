#pragma once
// The visuals and interface category: the FPS counter, and the pause music
// action for scripts, which brings the menu music back when the category
// closes outside a song.

#include "tempra/data/options/BaseOptionsMenu.h"

namespace tempra::data::options {

class VisualsUISubState : public BaseOptionsMenu {
  RUNTIME_OBJECT(VisualsUISubState)
 public:
  void construct();
  void destroy() override;
  void onChangeFPSCounter();
  void onChangePauseMusic();

  bool changedMusic = false;
};

}  // namespace tempra::data::options
