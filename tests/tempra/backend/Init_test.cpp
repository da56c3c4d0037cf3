/*
 * Runs the start-up screen's create() once against the shared engine globals and checks the volume
 * keys, the first player and the save slot it leaves behind. Because those globals outlive the
 * test, it notes their values first, and puts them back after destroying the screen.
 */
#include "tempra/backend/Init.h"

#include <gtest/gtest.h>

#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "tempra/GameFixture.h"
#include "tempra/api/DiscordClient.h"

namespace {

using flixel::FlxG;
using tempra::backend::Init;
using tempra::backend::PlayerSettings;

using InitTest = tempra_test::GameFixture;

TEST_F(InitTest, StartUpReadiesTheVolumeKeysThePlayersAndThePreferences) {
  auto sound = FlxG::sound;
  std::vector<int32_t> up = sound->volumeUpKeys, down = sound->volumeDownKeys, mute = sound->muteKeys;
  // Emptied so that the keys found below must come from create() and not from an earlier start-up.
  sound->volumeUpKeys.clear();
  // The engine's own slot object stays as it was.
  FlxG::save = runtime::make<flixel::util::FlxSave>();
  const bool presenceStarted = tempra::api::DiscordClient::isInitialized;
  auto scaleMode = FlxG::scaleMode;
  const size_t plugins = FlxG::plugins->list.size();
  auto init = runtime::make<Init>();
  init->create();
  // The same codes appear in the InputFormatter tests, where 107 is named "#+" and 187 "Plus".
  EXPECT_EQ(sound->volumeUpKeys, (std::vector<int32_t>{107, 187}));
  EXPECT_EQ(sound->volumeDownKeys, (std::vector<int32_t>{109, 189}));
  EXPECT_EQ(sound->muteKeys, (std::vector<int32_t>{48}));
  ASSERT_TRUE(PlayerSettings::player1);
  EXPECT_EQ(FlxG::save->get_name().toString(), "tempra");
  EXPECT_EQ(FlxG::save->get_path().toString(), "KorvoTeam/Vs.-Zindle");
  init->destroy();
  // The presence client it started must not outlive the test.
  tempra::api::DiscordClient::shutdown();
  tempra::api::DiscordClient::isInitialized = presenceStarted;
  // Cutting the list to its old length drops the plugins that create() appended.
  FlxG::plugins->list.resize(plugins);
  FlxG::set_scaleMode(scaleMode);
  sound->volumeUpKeys = up;
  sound->volumeDownKeys = down;
  sound->muteKeys = mute;
}

}  // namespace
