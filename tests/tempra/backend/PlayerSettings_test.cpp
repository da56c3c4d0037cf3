/*
 * Checks how players are made from the connected gamepads and what a second init() or a reset()
 * does to them. The players are static, so a test plugs in its pads with pad() first, then calls
 * init() and reads player1 and player2. Input is fed with control() and becomes visible after
 * step().
 */
#include "tempra/backend/PlayerSettings.h"

#include <gtest/gtest.h>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "tempra/GameFixture.h"

namespace {

using tempra::backend::PlayerSettings;
using tempra::data::Control;
using tempra::data::Device;
using tempra::data::KeyboardScheme;
using ID = flixel::input::gamepad::FlxGamepadInputID;

using PlayerSettingsTest = tempra_test::GameFixture;

TEST_F(PlayerSettingsTest, WithoutGamepadsOnlyPlayerOnePlaysOnTheKeyboard) {
  PlayerSettings::init();
  ASSERT_TRUE(PlayerSettings::player1);
  EXPECT_FALSE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
  // Ids and control names count from 0, so player1 has id 0 and the name "player0".
  EXPECT_EQ(PlayerSettings::player1->id, 0);
  EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");
  EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::solo());
  EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
}

TEST_F(PlayerSettingsTest, ASecondGamepadMakesASecondPlayer) {
  pad(0);
  pad(1);
  PlayerSettings::init();
  ASSERT_TRUE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::numPlayers, 2);
  auto& two = *PlayerSettings::player2->controls;
  EXPECT_EQ(two.name, "player1");
  EXPECT_EQ(two.keyboardScheme, KeyboardScheme::none());
  // The second player has no keyboard scheme, so the keyboard cannot trigger its actions.
  EXPECT_EQ(two.getInputsFor(Control::ACCEPT, Device::keys())->get_length(), 0);
  EXPECT_EQ(two.gamepadsAdded, (std::vector<int32_t>{1}));
  EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, (std::vector<int32_t>{0}));
}

TEST_F(PlayerSettingsTest, TwoControllersPlayApart) {
  auto* first = pad(0);
  pad(1);
  PlayerSettings::init();
  // control() takes the pad's raw button number, so the logical A goes through the mapping first.
  control(first, first->mapping->getRawID(ID::A), 1);
  step();
  EXPECT_TRUE(PlayerSettings::player1->controls->get_ACCEPT());
  EXPECT_FALSE(PlayerSettings::player2->controls->get_ACCEPT());
  // The button is still held, but ACCEPT is true only in the step of the press.
  step();
  EXPECT_FALSE(PlayerSettings::player1->controls->get_ACCEPT());
}

TEST_F(PlayerSettingsTest, InitAgainKeepsThePlayersAndAttachesPadZeroAgain) {
  pad(0);
  PlayerSettings::init();
  // Holding the old player keeps its address in use, so the comparison after reset() cannot match
  // by chance.
  auto first = PlayerSettings::player1;
  PlayerSettings::init();
  EXPECT_EQ(PlayerSettings::player1.get(), first.get());
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
  // Each init() attaches the pad anew without looking for it in the list, hence the double 0.
  EXPECT_EQ(first->controls->gamepadsAdded, (std::vector<int32_t>{0, 0}));

  PlayerSettings::reset();
  EXPECT_FALSE(PlayerSettings::player1);
  EXPECT_EQ(PlayerSettings::numPlayers, 0);
  PlayerSettings::init();
  EXPECT_NE(PlayerSettings::player1.get(), first.get());
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
}

// An active gamepad count with an empty slot would stop start-up; it is
// logged and that player goes without the pad.
TEST_F(PlayerSettingsTest, AnEmptySlotIsLoggedNotThrown) {
  pad(0);
  pad(1);
  auto& pads = *flixel::FlxG::gamepads;
  auto kept = pads._activeGamepads;
  pads._activeGamepads.push_back(nullptr);
  // Makes slot 0 the empty one and moves the pads up by one, so slot 1 still holds a pad for the
  // second player.
  pads._activeGamepads.insert(pads._activeGamepads.begin(), nullptr);
  tempra_test::LogLines errors(flixel::system::debug::log::LogStyle::ERROR());
  EXPECT_NO_THROW(PlayerSettings::init());
  // Put back before the checks, so a failed one cannot leave the empty slots in the shared list.
  pads._activeGamepads = kept;
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Unexpected null gamepad. id:0");
  EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
  ASSERT_TRUE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::player2->controls->gamepadsAdded, (std::vector<int32_t>{1}));
}

}  // namespace
