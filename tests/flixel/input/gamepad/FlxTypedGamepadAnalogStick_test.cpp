/*
 * Builds analog sticks from two axis ids, with or without a settings object, and checks which
 * fields the settings change. The sticks are made both straight from C++ and by class name, as
 * scripts do, and often compared through toString, which shows the whole configuration at once.
 */
#include "flixel/input/gamepad/FlxTypedGamepadAnalogStick.h"

#include <gtest/gtest.h>

#include "runtime/Anon.h"
#include "runtime/Type.h"

namespace flixel::input::gamepad {
namespace {

using runtime::Dynamic;
using runtime::Symbol;

// A raw id of -1 means that the direction has no button; without settings the threshold is 0.5 and
// the mode BOTH.
TEST(FlxTypedGamepadAnalogStickTest, TwoAxesAloneKeepTheDefaults) {
  auto stick = runtime::make<FlxTypedGamepadAnalogStick>(2, 3);
  EXPECT_EQ(stick->x, 2);
  EXPECT_EQ(stick->y, 3);
  EXPECT_EQ(
      stick->toString(),
      "(x: 2 | y: 3 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | mode: "
      "BOTH)");
}

TEST(FlxTypedGamepadAnalogStickTest, SettingsReplaceOnlyWhatTheyCarry) {
  const runtime::EnumInfo* modes = runtime::Type::resolveEnum("flixel.input.gamepad.FlxAnalogToDigitalMode");
  auto all = runtime::make<FlxTypedGamepadAnalogStick>(
      0, 1,
      Dynamic(runtime::makeAnon({{Symbol("up"), 22},
                                 {Symbol("down"), 23},
                                 {Symbol("left"), 24},
                                 {Symbol("right"), 25},
                                 {Symbol("threshold"), 0.25},
                                 {Symbol("mode"), runtime::Type::createEnum(modes, "ONLY_DIGITAL")}})));
  EXPECT_EQ(
      all->toString(),
      "(x: 0 | y: 1 | rawUp: 22 | rawDown: 23 | rawLeft: 24 | rawRight: 25 | digitalThreshold: 0.25 | mode: "
      "ONLY_DIGITAL)");

  // A threshold that is present but null counts as left out, so 0.5 stays, while up is still taken
  // from the same object.
  auto nullThreshold = runtime::make<FlxTypedGamepadAnalogStick>(
      0, 1, Dynamic(runtime::makeAnon({{Symbol("threshold"), Dynamic()}, {Symbol("up"), 5}})));
  EXPECT_DOUBLE_EQ(nullThreshold->digitalThreshold, 0.5);
  EXPECT_EQ(nullThreshold->rawUp, 5);

  auto modeOnly = runtime::make<FlxTypedGamepadAnalogStick>(
      0, 1, Dynamic(runtime::makeAnon({{Symbol("mode"), runtime::Type::createEnum(modes, "ONLY_ANALOG")}})));
  EXPECT_EQ(modeOnly->mode, FlxAnalogToDigitalMode::ONLY_ANALOG);
  EXPECT_EQ(modeOnly->rawUp, -1);
  EXPECT_EQ(modeOnly->rawRight, -1);
  EXPECT_DOUBLE_EQ(modeOnly->digitalThreshold, 0.5);
}

TEST(FlxTypedGamepadAnalogStickTest, ScriptsConstructWithOrWithoutSettings) {
  const runtime::ClassInfo* cls =
      runtime::Type::resolveClass("flixel.input.gamepad.FlxTypedGamepadAnalogStick");
  // Only two of the three constructor arguments: the settings have to be optional for reflection
  // as well.
  Dynamic axes[] = {Dynamic(0), Dynamic(1)};
  const Dynamic made = runtime::Type::createInstance(cls, axes);
  auto* bare = dynamic_cast<FlxTypedGamepadAnalogStick*>(made.asObject());
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->rawDown, -1);
}

}  // namespace
}  // namespace flixel::input::gamepad
