/*
 * Pins down what the steam controller class answers when there is no hardware: an empty controller
 * list, -1 for handles and 0 for limits, so callers can use it without a special case.
 */
#include "flixel/input/actions/FlxSteamController.h"

#include <gtest/gtest.h>

#include "runtime/Array.h"

namespace flixel::input::actions {
namespace {

TEST(FlxSteamControllerTest, AnswersThatNothingIsThere) {
  FlxSteamController::init();
  ASSERT_NE(FlxSteamController::controllers.get(), nullptr);
  EXPECT_EQ(static_cast<runtime::Array*>(FlxSteamController::controllers.get())->items.size(), 0u);
  auto list = FlxSteamController::getConnectedControllers();
  // Changing the returned list must not show up in the next call, so callers get a copy and not
  // shared state.
  list.push_back(3);
  EXPECT_TRUE(FlxSteamController::getConnectedControllers().empty());
  for (const char* name : {"", "menu", "accept"}) {
    EXPECT_EQ(FlxSteamController::getActionSetHandle(name), -1);
    EXPECT_EQ(FlxSteamController::getAnalogActionHandle(name), -1);
    EXPECT_EQ(FlxSteamController::getDigitalActionHandle(name), -1);
  }
  EXPECT_EQ(FlxSteamController::getFirstActiveHandle(), -1);
  EXPECT_EQ(FlxSteamController::getCurrentActionSet(0), -1);
  EXPECT_EQ(FlxSteamController::get_MAX_CONTROLLERS(), 0);
  EXPECT_EQ(FlxSteamController::get_MAX_ORIGINS(), 0);
  auto data = FlxSteamController::getDigitalActionData(0, 0);
  EXPECT_FALSE(data->bActive);
  EXPECT_FALSE(data->bState);
  // `data` is still held, so a second object cannot reuse its address; differing pointers prove
  // that each call makes its own.
  EXPECT_NE(data.get(), FlxSteamController::getDigitalActionData(0, 0).get());
}

}  // namespace
}  // namespace flixel::input::actions
