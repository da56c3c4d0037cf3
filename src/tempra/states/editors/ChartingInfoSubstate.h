#pragma once
// The chart editor's help: its keys and mouse actions, one line sprite per
// line, fading in over the box that grew from "Click for help!" to fill
// the screen. ESC fades the lines out, shrinks the box back and closes.

#include <string>
#include <vector>

#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel::text {
class FlxText;
}

namespace tempra::states::editors {

class ChartingInfoSubstate : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(ChartingInfoSubstate)
 public:
  ChartingInfoSubstate();
  ~ChartingInfoSubstate() override;
  void construct();
  void update(double elapsed) override;

  std::string text;
  std::vector<runtime::Ref<flixel::text::FlxText>> textGrp;

  // Where the editor put the box: closing brings it home there, however
  // the help was opened.
  static double boxX, boxY;

  // The editor's half: grow the box over the screen, then open the help.
  static void open(flixel::FlxState* editor);
};

}  // namespace tempra::states::editors
