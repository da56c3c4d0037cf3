#pragma once
// A one-line picker of screens to jump to: left and right choose, Confirm
// opens. Screens not in this build are reported when chosen, and the
// picker stays.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxState.h"

namespace flixel::text {
class FlxText;
}

namespace tempra::plugins {

class DebugState : public flixel::FlxState {
  RUNTIME_OBJECT(DebugState)
 public:
  // Out of line: the text sprite is only declared here.
  DebugState();
  ~DebugState() override;
  void create() override;
  void update(double elapsed) override;

  runtime::Ref<flixel::text::FlxText> cur;
  // The dotted names of the screens offered, in order.
  std::vector<std::string> stateList = {
      "tempra.states.editors.ChartingState", "tempra.states.editors.CharacterEditorState",
      "tempra.states.TitleState",            "tempra.states.StoryMenuState",
      "tempra.states.FreeplayState",
  };
  int32_t curSel = 0;

 private:
  void open(const std::string& name);
};

}  // namespace tempra::plugins
