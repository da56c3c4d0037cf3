/*
 * Checks how digital inputs match a trigger state against mouse buttons, the wheel, pressable
 * objects and gamepads. Most tests build an action with one input, move to a new step and call
 * check, which also advances the state the input tracks. Where a gamepad control has changed,
 * step() is used, because nextStep only advances the count and would leave the pad's old readings
 * in place.
 */
#include "flixel/input/actions/FlxActionInputDigital.h"

#include <gtest/gtest.h>

#include "flixel/input/FlxInput.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/input/actions/FlxActionInputDigitalGamepad.h"
#include "flixel/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "flixel/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::actions {
namespace {

using actions_test::ActionFixture;
using gamepad::FlxGamepadInputID;
namespace State = FlxInputState;

using FlxActionInputDigitalTest = ActionFixture;

TEST_F(FlxActionInputDigitalTest, CompareStateTable) {
  FlxActionInput input;
  const int32_t states[] = {State::JUST_RELEASED, State::RELEASED, State::PRESSED, State::JUST_PRESSED};
  // PRESSED also accepts just pressed and RELEASED also accepts just released, while the two
  // "just" triggers match only themselves. A trigger outside the four states, such as 3, matches
  // nothing.
  struct Case {
    int32_t trigger;
    bool matches[4];  // against the states above
  } cases[] = {
      {State::PRESSED, {false, false, true, true}},
      {State::RELEASED, {true, true, false, false}},
      {State::JUST_PRESSED, {false, false, false, true}},
      {State::JUST_RELEASED, {true, false, false, false}},
      {3, {false, false, false, false}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(input.compareState(c.trigger, states[i]), c.matches[i]) << c.trigger << " vs " << states[i];
}

TEST_F(FlxActionInputDigitalTest, MiddleButtonReleasedHoldsWheneverItIsUp) {
  auto action = runtime::make<FlxActionDigital>("m");
  action->addMouse(-2, State::RELEASED);
  auto bogus = runtime::make<FlxActionDigital>("bogus");
  // No button has the ID -4. Such an input fails even for RELEASED; it does not count as a button
  // that is up.
  bogus->addMouse(-4, State::RELEASED);
  auto& button = *FlxG::mouse->_middleButton;
  nextStep();
  EXPECT_TRUE(action->check());
  button.press();
  nextStep();
  EXPECT_FALSE(action->check());
  button.release();
  nextStep();
  EXPECT_TRUE(action->check());  // just released counts as up
  EXPECT_FALSE(bogus->check());
}

TEST_F(FlxActionInputDigitalTest, WheelIsJustPressedForOneEvaluationThenPressed) {
  auto action = runtime::make<FlxActionDigital>("w");
  action->addMouseWheel(true, State::JUST_PRESSED);
  auto wheel = static_cast<FlxActionInputDigitalMouseWheel*>((*action->inputs)[0].get());
  std::vector<int32_t> states;
  // Traced for an upward wheel input: 3 starts the press, the second 3 holds it, 0 releases it,
  // and -2 scrolls the other way, which counts as not pressed.
  for (int32_t w : {3, 3, 0, -2}) {
    FlxG::mouse->wheel = w;
    nextStep();
    // The result is not needed; the call is what makes the input evaluate the wheel.
    action->check();
    states.push_back(wheel->input->current);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{State::JUST_PRESSED, State::PRESSED, State::JUST_RELEASED,
                                          State::RELEASED}));
  FlxG::mouse->wheel = 0;
}

TEST_F(FlxActionInputDigitalTest, PressableObjects) {
  auto object = runtime::make<FlxInput>(0);
  auto action = runtime::make<FlxActionDigital>("o");
  action->addInput(object.get(), State::PRESSED);
  nextStep();
  EXPECT_FALSE(action->check());
  object->press();
  nextStep();
  EXPECT_TRUE(action->check());
  (*action->inputs)[0]->destroy();
  // The destroyed input is dropped from the action's list during the next check, which is why the
  // list is empty only after it.
  nextStep();
  EXPECT_FALSE(action->check());
  EXPECT_TRUE(action->inputs->empty());
}

// Gamepad rules, against the gamepad manager.
struct GamepadCase {
  const char* name;
  // A deviceID of -1 means any pad and -2 the first active pad; from 0 up it is a gamepad's id.
  int32_t deviceID, inputID, trigger;
  bool triggered;
};

// The right shoulder is raw 16 on these XInput pads; pad 1 holds every
// control down (its axes at 1), pad 0 none.
TEST_F(FlxActionInputDigitalTest, GamepadButtonRules) {
  const int32_t held = FlxGamepadInputID::RIGHT_SHOULDER;
  auto* pad0 = pad(0);
  auto* pad1 = pad(1);
  for (int raw = 0; raw < platform::app::GameInputDevice::kControls; ++raw) control(pad1, raw, 1);
  // The first step makes the buttons just pressed, the second plainly pressed. The NONE row
  // depends on the second, since a just-pressed button would make it fail.
  step();
  step();  // every button of pad 1 is now plainly pressed
  const GamepadCase cases[] = {
      {"any pad: held on pad 1", -1, held, State::PRESSED, true},
      {"pad 0 lacks the held button", 0, held, State::PRESSED, false},
      {"pad 1 by id", 1, held, State::PRESSED, true},
      {"first active pad is pad 1", -2, held, State::PRESSED, true},
      {"ANY released: pad 0 has a button up", 0, FlxGamepadInputID::ANY, State::RELEASED, true},
      {"ANY released: every button of pad 1 is down", 1, FlxGamepadInputID::ANY, State::RELEASED, false},
      {"ANY pressed on pad 1", 1, FlxGamepadInputID::ANY, State::PRESSED, true},
      {"NONE on pad 1 without a just-pressed button", 1, FlxGamepadInputID::NONE, State::PRESSED, true},
  };
  // ANY holds as soon as one button matches the trigger, so ANY released is true for idle pad 0
  // and false for pad 1, where nothing is up.
  for (const auto& c : cases) {
    auto action = runtime::make<FlxActionDigital>("g");
    action->addGamepad(c.inputID, c.trigger, c.deviceID);
    nextStep();
    EXPECT_EQ(action->check(), c.triggered) << c.name;
  }
  // NONE is released in an evaluation where some button is just pressed.
  auto none = runtime::make<FlxActionDigital>("none");
  none->addGamepad(FlxGamepadInputID::NONE, State::PRESSED, 0);
  // step() both reads the control and advances the count, so the check can follow without
  // nextStep.
  control(pad0, 6, 1);
  step();
  EXPECT_FALSE(none->check());
}

// XInput pads have no guide button: its raw id is -1, never raw 0 (the left
// stick's x axis), so a held raw 0 does not trigger it.
TEST_F(FlxActionInputDigitalTest, AnInputTheModelLacksIsNoButton) {
  auto* pad0 = pad(0);
  control(pad0, 0, 0.8);
  step();
  // Makes sure that raw 0 does count as pressed; otherwise the checks below would pass even if the
  // guide button were mapped to it.
  ASSERT_TRUE(pad0->checkStatusRaw(0, State::PRESSED));
  auto guide = runtime::make<FlxActionDigital>("guide");
  guide->addGamepad(FlxGamepadInputID::GUIDE, State::PRESSED, 0);
  auto any = runtime::make<FlxActionDigital>("guide on any pad");
  any->addGamepad(FlxGamepadInputID::GUIDE, State::PRESSED, -1);
  nextStep();
  EXPECT_FALSE(guide->check());
  EXPECT_FALSE(any->check());
}

TEST_F(FlxActionInputDigitalTest, GamepadThatCannotBeFound) {
  const int32_t shoulder = FlxGamepadInputID::RIGHT_SHOULDER;
  // Takes id 0 so that the next pad gets id 1. Nothing is pressed on it, so it never becomes the
  // active pad the follower looks for.
  pad(0);
  auto* pad1 = pad(1);
  auto follower = runtime::make<FlxActionDigital>("first");
  follower->addGamepad(shoulder, State::PRESSED, -2);
  auto fixed = runtime::make<FlxActionDigital>("fixed");
  fixed->addGamepad(shoulder, State::PRESSED, 1);
  control(pad1, 16, 1);
  step();
  EXPECT_TRUE(follower->check());
  EXPECT_TRUE(fixed->check());

  unplug(pad1);
  nextStep();
  // No pad is active: the follower is released.
  EXPECT_FALSE(follower->check());
  EXPECT_EQ(static_cast<FlxActionInputDigitalGamepad*>((*follower->inputs)[0].get())->input->current,
            State::JUST_RELEASED);
  // Slot 1 is empty now: the state is kept.
  EXPECT_EQ(FlxG::gamepads->getByID(1), nullptr);
  // The first check saw the button as just pressed. With the pad gone, the kept state settles to
  // pressed, so a PRESSED trigger goes on holding.
  EXPECT_TRUE(fixed->check());
  EXPECT_EQ(static_cast<FlxActionInputDigitalGamepad*>((*fixed->inputs)[0].get())->input->current,
            State::PRESSED);
}

// A just-pressed trigger on a pad that went away fires once, not on every
// evaluation until the pad comes back.
TEST_F(FlxActionInputDigitalTest, ALostFixedPadDoesNotRepeatAJustPress) {
  pad(0);
  auto* pad1 = pad(1);
  auto action = runtime::make<FlxActionDigital>("fixed");
  action->addGamepad(FlxGamepadInputID::RIGHT_SHOULDER, State::JUST_PRESSED, 1);
  control(pad1, 16, 1);
  step();
  EXPECT_TRUE(action->check());
  unplug(pad1);
  // Several evaluations, so that a state that settled once and then turned just pressed again
  // would also be caught.
  for (int i = 0; i < 3; ++i) {
    nextStep();
    EXPECT_FALSE(action->check()) << "evaluation " << i;
  }
}

TEST_F(FlxActionInputDigitalTest, GamepadText) {
  // Without a device argument the input follows the first active pad, printed as deviceID -2.
  auto input = runtime::make<FlxActionInputDigitalGamepad>(0, 2);
  EXPECT_EQ(input->toString(),
            "FlxActionInputDigitalGamepad{inputID:0,trigger:2,deviceID:-2,device:GAMEPAD,type:DIGITAL}");
}

}  // namespace
}  // namespace flixel::input::actions
