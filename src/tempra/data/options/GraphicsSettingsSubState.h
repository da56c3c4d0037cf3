#pragma once
// The graphics category: antialiasing (with the preview character), the
// quality and effect switches, and the frame-rate cap, applied at once.

#include "tempra/data/options/BaseOptionsMenu.h"

namespace tempra::data::options {

class GraphicsSettingsSubState : public BaseOptionsMenu {
  RUNTIME_OBJECT(GraphicsSettingsSubState)
 public:
  void construct();
  void onChangeAntiAliasing();
  void onChangeFramerate();
};

}  // namespace tempra::data::options
