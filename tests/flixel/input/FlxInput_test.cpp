/*
 * Drives a single input through presses, releases and updates and checks its state after each
 * step. Events between two updates change the state at once, and an update then ages a
 * just-pressed or just-released state by one step.
 */
#include "flixel/input/FlxInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Object.h"

namespace flixel::input {
namespace {

using namespace FlxInputState;

// The before field can only be RELEASED or PRESSED, as the loop builds no other starting state.
struct Timeline {
  int32_t before;
  std::string events;  // p = press, r = release, between two updates
  int32_t afterUpdate;
  int32_t afterNext;
};

TEST(FlxInputTest, PressReleaseTimelines) {
  // The last event decides the direction, so "pr" ends released. In "pp" the second press finds
  // the input already down, and the just-pressed step is skipped.
  const std::vector<Timeline> cases = {
      {RELEASED, "p", JUST_PRESSED, PRESSED},   {PRESSED, "r", JUST_RELEASED, RELEASED},
      {RELEASED, "pr", JUST_RELEASED, RELEASED}, {PRESSED, "rp", JUST_PRESSED, PRESSED},
      {PRESSED, "p", PRESSED, PRESSED},          {RELEASED, "pp", PRESSED, PRESSED},
  };
  for (const auto& c : cases) {
    auto input = runtime::make<FlxInput>(0);
    if (c.before == PRESSED) {
      input->press();
      // Two updates are needed: after the first the input is still JUST_PRESSED.
      input->update();
      input->update();
    }
    ASSERT_EQ(input->current, c.before);
    for (char e : c.events) e == 'p' ? input->press() : input->release();
    input->update();
    EXPECT_EQ(input->current, c.afterUpdate) << c.events;
    input->update();
    EXPECT_EQ(input->current, c.afterNext) << c.events;
  }
}

TEST(FlxInputTest, JustPressedHoldsForExactlyOneStep) {
  auto input = runtime::make<FlxInput>(1);
  EXPECT_TRUE(input->get_released());
  input->press();
  input->update();
  EXPECT_TRUE(input->get_justPressed());
  input->update();
  EXPECT_FALSE(input->get_justPressed());
  EXPECT_TRUE(input->get_pressed());
}

TEST(FlxInputTest, HasStateOutsideTheFourIsFalseAndResetIsImmediate) {
  auto input = runtime::make<FlxInput>(1);
  for (int32_t s : {3, -2, 100}) EXPECT_FALSE(input->hasState(s));
  input->press();
  // Sets both current and last without waiting for an update, so the press leaves no trace.
  input->reset();
  EXPECT_EQ(input->current, RELEASED);
  EXPECT_EQ(input->last, RELEASED);
}

}  // namespace
}  // namespace flixel::input
