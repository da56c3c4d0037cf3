/*
 * Checks how analog inputs turn mouse, gamepad and Steam sources into an x and y pair and decide
 * whether their trigger holds. Some tests go through a FlxActionAnalog and call nextStep before
 * check, so that each evaluation falls in a new step. Others feed an input directly, which
 * isolates the arithmetic or the axis rule. The mouse and the gamepad manager are shared globals:
 * tests put mouse changes back themselves, while the fixture's destructor clears the pads and the
 * global dead zone.
 */
#include "flixel/input/actions/FlxActionInputAnalog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/input/actions/FlxActionAnalog.h"
#include "flixel/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "flixel/input/actions/FlxActionInputAnalogMouseMotion.h"
#include "flixel/input/actions/FlxActionInputAnalogMousePosition.h"
#include "flixel/input/actions/FlxActionInputAnalogSteam.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadModel.h"

namespace flixel::input::actions {
namespace {

using actions_test::ActionFixture;
using gamepad::FlxGamepadInputID;
namespace State = FlxInputState;

using FlxActionInputAnalogTest = ActionFixture;

TEST_F(FlxActionInputAnalogTest, NewMouseMotionMeasuresFromTheOrigin) {
  auto action = runtime::make<FlxActionAnalog>("look");
  action->addMouseMotion(FlxAnalogState::MOVED);
  auto* input = static_cast<FlxActionInputAnalog*>((*action->inputs)[0].get());
  // Written straight to the mouse. nextStep then advances only the step count, so no manager
  // update comes between this position and the check.
  FlxG::mouse->x = 200;
  FlxG::mouse->y = 100;
  nextStep();
  EXPECT_TRUE(action->check());
  // The last position starts at (0, 0), so the first evaluation sees a move of 200 and 100 pixels,
  // which at 10 pixels per unit gives 20 and 10.
  EXPECT_EQ(action->get_x(), 20);
  EXPECT_EQ(action->get_y(), 10);
  EXPECT_EQ(input->xMoved->current, State::JUST_PRESSED);
  EXPECT_EQ(input->yMoved->current, State::JUST_PRESSED);
  FlxG::mouse->x = FlxG::mouse->y = 0;
}

TEST_F(FlxActionInputAnalogTest, MotionStep) {
  // A value equal to the dead zone passes: 1 pixel / 10 is 0.1, which survives a dead zone of 0.1
  // but becomes 0 under 0.15. Inversion applies to the scaled value, so 30 / 10 becomes -3.
  struct Case {
    const char* name;
    int32_t pixelsPerUnit;
    double deadZone;
    bool invertY;
    double toX, toY;
    double x, y;
  } cases[] = {
      {"one pixel passes the default dead zone", 10, 0.1, false, 1, 0, 0.1, 0},
      {"a wider dead zone swallows it", 10, 0.15, false, 1, 0, 0, 0},
      {"inverted y turns a move down negative", 10, 0.1, true, 0, 30, 0, -3},
      {"pixels per unit 0 divides by 1", 0, 0.1, false, 4, 2, 4, 2},
  };
  for (const auto& c : cases) {
    // A new input for each row, because an input remembers its last position and would measure the
    // next row from there.
    auto input = runtime::make<FlxActionInputAnalogMouseMotion>(
        FlxAnalogState::MOVED, FlxAnalogAxisMode::EITHER_AXIS, c.pixelsPerUnit, c.deadZone, c.invertY);
    input->updateXYPosition(c.toX, c.toY);
    EXPECT_DOUBLE_EQ(input->x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(input->y, c.y) << c.name;
  }
}

TEST_F(FlxActionInputAnalogTest, ClickAndDragCountsOnlyWhileTheButtonIsDown) {
  auto input = runtime::make<FlxActionInputAnalogClickAndDragMouseMotion>(-1, FlxAnalogState::MOVED);
  // The button is up, so this reports 0, but the position is still remembered. The next call
  // therefore measures 130 - 100 = 30 pixels, or 3 units, and not 13.
  input->updateXYPosition(100, 0);
  EXPECT_EQ(input->x, 0);
  FlxG::mouse->_leftButton->press();
  input->updateXYPosition(130, 0);
  EXPECT_EQ(input->x, 3);  // only the motion since the previous evaluation
  // The button belongs to the global mouse and was pressed without any event, so it has to be
  // reset by hand.
  FlxG::mouse->_leftButton->reset();
}

TEST_F(FlxActionInputAnalogTest, MousePositionReportsTheAbsolutePositionWhileItChanges) {
  auto action = runtime::make<FlxActionAnalog>("point");
  action->addMousePosition(FlxAnalogState::MOVED);
  FlxG::mouse->x = 40;
  nextStep();
  // The position is reported undivided, 40 and not 4. The second evaluation finds the same
  // position, so MOVED no longer holds.
  EXPECT_TRUE(action->check());
  EXPECT_EQ(action->get_x(), 40);
  nextStep();
  EXPECT_FALSE(action->check());
  FlxG::mouse->x = 0;
}

// The axis rule, driven through `updateValues`: each row moves the axes
// through a few evaluations and asks the trigger after the last one.
TEST_F(FlxActionInputAnalogTest, AxisRules) {
  struct Case {
    const char* name;
    // Axis modes are given as plain numbers, 0 for x, 1 for y, 2 for both and 3 for either, so
    // that a row can also pass one that does not exist.
    int32_t axis, trigger;
    // Each pair is one evaluation, and both axes start at rest. In {1, 1}, {0, 1} x has just
    // stopped but y still moves, so JUST_STOPPED fails for either axis.
    std::vector<std::pair<double, double>> values;
    bool holds;
  } cases[] = {
      {"either: x starts while y rests", 3, FlxAnalogState::JUST_MOVED, {{0, 0}, {1, 0}}, true},
      {"either: x starts while y already moves", 3, FlxAnalogState::JUST_MOVED, {{0, 1}, {1, 1}}, false},
      {"either: both start together", 3, FlxAnalogState::JUST_MOVED, {{1, 1}}, true},
      {"either: moved by y alone", 3, FlxAnalogState::MOVED, {{0, 1}}, true},
      {"either: stopped while one axis rests", 3, FlxAnalogState::STOPPED, {{1, 0}}, true},
      {"either: x stops while y rests", 3, FlxAnalogState::JUST_STOPPED, {{1, 0}, {0, 0}}, true},
      {"either: x stops while y moves", 3, FlxAnalogState::JUST_STOPPED, {{1, 1}, {0, 1}}, false},
      {"both: horizontal motion is not enough", 2, FlxAnalogState::MOVED, {{1, 0}}, false},
      {"both: diagonal motion", 2, FlxAnalogState::MOVED, {{1, 1}}, true},
      {"x axis alone", 0, FlxAnalogState::MOVED, {{1, 0}}, true},
      {"y axis alone ignores x", 1, FlxAnalogState::MOVED, {{1, 0}}, false},
      {"an unknown axis mode never holds", 9, FlxAnalogState::MOVED, {{1, 1}}, false},
      {"NaN counts as moving", 0, FlxAnalogState::MOVED, {{std::nan(""), 0}}, true},
  };
  for (const auto& c : cases) {
    auto input = runtime::make<FlxActionInputAnalogMouseMotion>(c.trigger, c.axis);
    // The qualified call runs the base class's version without virtual dispatch, so the values go
    // in as they are, with no mouse position involved.
    for (auto [x, y] : c.values) input->FlxActionInputAnalog::updateValues(x, y);
    EXPECT_EQ(input->check(nullptr), c.holds) << c.name;
  }
}

TEST_F(FlxActionInputAnalogTest, GamepadAxes) {
  auto* pad = ActionFixture::pad(0);
  // Controls take raw ids and are read at the next step, so all of them are set before the single
  // step() below. The loop then needs only nextStep, as the readings stay the same.
  control(pad, 0, 0.5);    // left stick x
  control(pad, 1, -0.25);  // left stick y
  control(pad, 4, 0.8);    // left trigger
  control(pad, 19, 1);     // d-pad left
  control(pad, 20, 1);     // d-pad right
  step();
  struct Case {
    const char* name;
    int32_t inputID, trigger;
    double x, y;
    bool holds;
  } cases[] = {
      {"left and right together give -1", FlxGamepadInputID::DPAD, FlxAnalogState::MOVED, -1, 0, true},
      {"the left stick", FlxGamepadInputID::LEFT_ANALOG_STICK, FlxAnalogState::MOVED, 0.5, -0.25, true},
      {"a resting stick", FlxGamepadInputID::RIGHT_ANALOG_STICK, FlxAnalogState::STOPPED, 0, 0, true},
      {"a pulled trigger stops on y", FlxGamepadInputID::LEFT_TRIGGER, FlxAnalogState::STOPPED, 0.8, 0, true},
  };
  // A trigger feeds x alone. With x at 0.8 and y at 0, STOPPED still holds in either-axis mode
  // because y rests.
  for (const auto& c : cases) {
    auto action = runtime::make<FlxActionAnalog>("pad");
    action->addGamepad(c.inputID, c.trigger, FlxAnalogAxisMode::EITHER_AXIS, 0);
    nextStep();
    EXPECT_EQ(action->check(), c.holds) << c.name;
    auto* input = static_cast<FlxActionInputAnalog*>((*action->inputs)[0].get());
    EXPECT_DOUBLE_EQ(input->x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(input->y, c.y) << c.name;
  }
  // Inside the dead zone an axis reads 0.
  FlxG::gamepads->globalDeadZone = 0.6;
  // The stick's 0.5 and -0.25 both lie within 0.6, so neither axis moves. No step() follows the
  // change, so the dead zone takes effect when the axis is read, not when the pad is updated.
  auto action = runtime::make<FlxActionAnalog>("pad");
  action->addGamepad(FlxGamepadInputID::LEFT_ANALOG_STICK, FlxAnalogState::MOVED,
                     FlxAnalogAxisMode::EITHER_AXIS, 0);
  nextStep();
  EXPECT_FALSE(action->check());
}

// What a model lacks reads 0: the PS Vita has no analog triggers (raw id -1,
// not the left stick's x axis at raw 0) and a left Joy-Con no right stick.
TEST_F(FlxActionInputAnalogTest, AnAxisTheModelLacksReadsZero) {
  auto* vita = pad(0);
  vita->set_model(gamepad::FlxGamepadModel::PSVITA);
  auto* joycon = pad(1, "Nintendo Switch Joy-Con (L)");
  // Raw 0 and raw 2 are pushed well away from 0 on both pads, so a lacking input that fell back to
  // either of them would show up as motion.
  for (auto* p : {vita, joycon}) {
    control(p, 0, 0.8);
    control(p, 2, 0.8);
  }
  step();
  const struct {
    const char* name;
    int32_t inputID, gamepadID;
  } cases[] = {{"Vita trigger", FlxGamepadInputID::LEFT_TRIGGER, 0},
               {"Joy-Con right stick", FlxGamepadInputID::RIGHT_ANALOG_STICK, 1}};
  for (const auto& c : cases) {
    auto action = runtime::make<FlxActionAnalog>("lacking");
    action->addGamepad(c.inputID, FlxAnalogState::MOVED, FlxAnalogAxisMode::EITHER_AXIS, c.gamepadID);
    nextStep();
    EXPECT_FALSE(action->check()) << c.name;
    EXPECT_DOUBLE_EQ(static_cast<FlxActionInputAnalog*>((*action->inputs)[0].get())->x, 0) << c.name;
  }
}

TEST_F(FlxActionInputAnalogTest, GamepadWithoutAPadStops) {
  auto action = runtime::make<FlxActionAnalog>("pad");
  // No pad has id 4. A missing pad counts as both axes at rest, so even BOTH_AXES reports STOPPED.
  action->addGamepad(FlxGamepadInputID::DPAD, FlxAnalogState::STOPPED, FlxAnalogAxisMode::BOTH_AXES, 4);
  nextStep();
  EXPECT_TRUE(action->check());
}

TEST_F(FlxActionInputAnalogTest, SteamInputHoldsOnlyWhenStopped) {
  auto stopped =
      runtime::make<FlxActionInputAnalogSteam>(1, FlxAnalogState::STOPPED, FlxAnalogAxisMode::X_AXIS);
  auto moved = runtime::make<FlxActionInputAnalogSteam>(1, FlxAnalogState::MOVED);
  // Neither input receives any motion, so both rest at 0 after the update and only the STOPPED
  // trigger can hold.
  stopped->update();
  moved->update();
  EXPECT_TRUE(stopped->check(nullptr));
  EXPECT_FALSE(moved->check(nullptr));
}

}  // namespace
}  // namespace flixel::input::actions
