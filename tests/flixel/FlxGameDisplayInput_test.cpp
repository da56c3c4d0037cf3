/*
 * Puts a bitmap under the game and checks, through one shared ordered list, which events reach it:
 * its entry to and exit from the stage, and pointer presses dispatched on the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/input/MouseEvent.h"

namespace {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Event;

TEST(FlxGameDisplayInput, ChildrenHearTheStagesPointerAndTheirStageEntry) {
  probe::Game game;
  auto box = runtime::make<Bitmap>(runtime::make<BitmapData>(10, 10, true, 0xFFFFFFFFu));
  box->x = 40;
  box->y = 30;
  std::vector<std::string> heard;
  for (const char* type : {"addedToStage", "removedFromStage", "mouseDown", "mouseOver"})
    box->addEventListener(type, [&heard](Event& e) { heard.push_back(e.type); });
  game.game->addChild(box.get());
  EXPECT_EQ(heard, std::vector<std::string>{"addedToStage"});

  auto& stage = platform::app::Stage::current();
  platform::input::MouseEvent press;
  // The 10 x 10 box at (40, 30) covers x 40 to 50 and y 30 to 40, so (45, 35) is inside it. This
  // press also brings the pointer onto the box for the first time, hence mouseOver before
  // mouseDown.
  press.stageX = 45;
  press.stageY = 35;
  stage.mouseDown.dispatch(press);
  EXPECT_EQ(heard, (std::vector<std::string>{"addedToStage", "mouseOver", "mouseDown"}));
  heard.clear();
  press.stageX = 5;  // a press beside the box reaches only the game
  stage.mouseDown.dispatch(press);
  EXPECT_TRUE(heard.empty());

  game.game->removeChild(box.get());
  EXPECT_EQ(heard, std::vector<std::string>{"removedFromStage"});
}

}  // namespace
