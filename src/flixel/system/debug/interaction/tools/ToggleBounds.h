#pragma once
// A palette button for the engine's debug drawing, usable while debug drawing
// is on and something living is selected. Its click does nothing.

#include "flixel/system/debug/interaction/tools/Tool.h"

namespace flixel::system::debug::interaction::tools {

class ToggleBounds : public Tool {
  RUNTIME_OBJECT(ToggleBounds)

 public:
  Tool* init(Interaction* brain) override;
  void update() override;
  void onButtonClicked() override {}
};

}  // namespace flixel::system::debug::interaction::tools
