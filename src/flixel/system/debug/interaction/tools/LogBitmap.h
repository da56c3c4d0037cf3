#pragma once
// A palette button for logging the selected bitmaps, usable while something
// living is selected. Its click does nothing.

#include "flixel/system/debug/interaction/tools/Tool.h"

namespace flixel::system::debug::interaction::tools {

class LogBitmap : public Tool {
  RUNTIME_OBJECT(LogBitmap)

 public:
  Tool* init(Interaction* brain) override;
  void update() override;
  void onButtonClicked() override {}
};

}  // namespace flixel::system::debug::interaction::tools
