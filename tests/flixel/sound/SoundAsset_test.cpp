#include "flixel/sound/SoundAsset.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/util/FlxSave.h"
#include "platform/audio/SoundData.h"
#include "runtime/Error.h"

namespace flixel::sound {
namespace {

using platform::audio::SoundData;

class SoundAssetTest : public sound_test::SoundTest {};

// A sound the program carries is found before any file and outlives the
// cache of loaded files.
TEST_F(SoundAssetTest, EmbeddedSoundsAreFoundListedAndKeptThroughCacheClears) {
  const std::string id = "test/sounds/embedded.ogg";
  EXPECT_FALSE(SoundAsset::exists(id));
  SoundAsset::embed(id, SoundData::fromPcm(std::vector<int16_t>(441 * 2, 0), 44100, 2, "embedded"));
  ASSERT_TRUE(SoundAsset::exists(id));
  const auto first = SoundAsset::get(id);
  EXPECT_NEAR(first->get_length(), 10.0, 1e-9);
  SoundAsset::clearCache();
  EXPECT_EQ(SoundAsset::get(id), first);
  const auto ids = SoundAsset::list();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);
}

TEST_F(SoundAssetTest, SamplesMadeInCodeMustFormWholeFrames) {
  const struct {
    size_t samples;
    int rate, channels;
  } bad[] = {{3, 44100, 2}, {4, 0, 1}, {4, 44100, 3}};
  for (const auto& c : bad)
    EXPECT_THROW(SoundData::fromPcm(std::vector<int16_t>(c.samples), c.rate, c.channels, "bad"), runtime::Error)
        << c.samples << " " << c.rate << " " << c.channels;
}

// The engine's own sounds exist without any file: the volume keys' beep is
// short, the splash jingle spans the logo's five parts.
TEST_F(SoundAssetTest, TheEngineSoundsAreCarriedByTheProgram) {
  system::FlxAssets::registerDefaultSounds();
  const auto beep = SoundAsset::get("flixel/sounds/beep.ogg");
  const auto jingle = SoundAsset::get("flixel/sounds/flixel.ogg");
  EXPECT_GT(beep->get_length(), 50);
  EXPECT_LT(beep->get_length(), 200);
  EXPECT_GT(jingle->get_length(), 700);
  // Audible, and never at full scale.
  for (const auto& asset : {beep, jingle}) {
    const auto& pcm = *asset->data->pcm();
    const int16_t loudest = *std::max_element(pcm.begin(), pcm.end());
    EXPECT_GT(loudest, 8000);
    EXPECT_LT(loudest, 30000);
    EXPECT_EQ(pcm.back(), 0) << "ends silent, without a click";
  }
  auto tray = runtime::make<system::ui::FlxSoundTray>();
  tray->showIncrement();
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
}  // namespace flixel::sound
