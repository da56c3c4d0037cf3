/*
 * One mouse drag and one touch drag go through the stage's dispatchers and whole game frames. The
 * swipe list is read both inside the step, by the state's onUpdate, and after the frame, because
 * the two differ in the step of the release.
 */
#include "flixel/input/FlxSwipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Stage.h"

namespace flixel::input {
namespace {

using platform::app::Stage;

// Through the frame loop: a swipe is there for the rest of the step in which
// its release is seen, and gone after it.
TEST(FlxSwipeInGame, SwipesLastForTheStepOfTheirRelease) {
  // The scale is global and outlives the game, so it is saved here and restored at the end.
  const double sx = FlxG::scaleMode->scale->x, sy = FlxG::scaleMode->scale->y;
  probe::Game game(probe::initial<probe::ProbeState>());
  FlxG::scaleMode->scale->set(1, 1);
  auto* state = static_cast<probe::ProbeState*>(game.state());
  std::vector<std::string> seen;
  state->onUpdate = [&](probe::ProbeState&) {
    for (const auto& swipe : FlxG::swipes)
      seen.push_back(std::to_string(swipe->ID) + ":" + std::to_string(static_cast<int>(swipe->get_distance())));
  };
  Stage& stage = Stage::current();
  stage.setMousePosition(0, 0);
  platform::input::MouseEvent button;
  stage.mouseDown.dispatch(button);
  platform::input::TouchEvent finger;
  finger.touchPointID = 4;
  finger.stageX = 10;
  finger.stageY = 10;
  stage.touchBegin.dispatch(finger);
  game.frame(17);
  stage.setMousePosition(3, 4);
  finger.stageX = 16;
  finger.stageY = 18;
  stage.touchMove.dispatch(finger);
  game.frame(17);
  EXPECT_TRUE(seen.empty());
  stage.mouseUp.dispatch(button);
  stage.touchEnd.dispatch(finger);
  game.frame(17);
  // The mouse goes from (0, 0) to (3, 4), length 5; the finger moves by 6 and 8, length 10, and
  // its swipe carries touch ID 4.
  EXPECT_EQ(seen, (std::vector<std::string>{"-1:5", "4:10"}));
  EXPECT_TRUE(FlxG::swipes.empty());
  game.frame(17);
  EXPECT_EQ(seen.size(), 2u);
  // The callback refers to `seen`, which is destroyed before `game`.
  state->onUpdate = nullptr;
  stage.setMousePosition(0, 0);
  FlxG::scaleMode->scale->set(sx, sy);
}

}  // namespace
}  // namespace flixel::input
