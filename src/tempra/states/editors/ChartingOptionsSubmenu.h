#pragma once
// The chart editor's pause menu: six rows over a dimmed editor that resume
// editing, start a play test from the start, from here or from a
// remembered start time, remember the position as that time, or leave for
// the title screen.

#include <cstdint>
#include <string>
#include <vector>

#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel::group {
class FlxTypedGroup;
}

namespace tempra::states::editors {

class ChartingOptionsSubmenu : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(ChartingOptionsSubmenu)
 public:
  void construct();
  void changeSelection(int32_t change = 0);
  void update(double elapsed) override;

  runtime::Ref<flixel::group::FlxTypedGroup> grpMenuShit;
  std::vector<std::string> menuItems;
  int32_t curSelected = 0;
  bool canexit = false;

 private:
  void choose(const std::string& item);
};

}  // namespace tempra::states::editors
