// The typing sounds: the list the game gives, and the built-in click, on
// the real device (the null backend where there is no sound hardware).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "flixel/FlxG.h"
#include "flixel/addons/text/FlxTypeText.h"
#include "flixel/addons/text/TypeSound.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/FlxAssets.h"
#include "platform/audio/SoundData.h"
#include "runtime/Type.h"

namespace sound_test {
namespace {

using flixel::FlxG;
using flixel::addons::text::FlxTypeText;
using flixel::addons::text::TypeSound;
using runtime::Ref;

// Swaps the shared random generator for one seeded with 5, so that random draws repeat from run to
// run.
class FlxTypeTextSoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    flixel::system::FlxAssets::registerDefaultFonts();
    savedRandom = FlxG::random;
    FlxG::random = runtime::make<flixel::math::FlxRandom>(5);
    text = runtime::make<FlxTypeText>(0, 0, 0, std::string("abcdefgh"), 8);
  }
  // Undoes SetUp in reverse: the text goes first, then the old generator comes back, and the base
  // fixture closes last.
  void TearDown() override {
    text->destroy();
    FlxG::random = savedRandom;
    SoundTest::TearDown();
  }
  int playing(const std::vector<Ref<FlxSound>>& list) const {
    return int(
        std::count_if(list.begin(), list.end(), [](const Ref<FlxSound>& s) { return s->get_playing(); }));
  }
  Ref<FlxTypeText> text;
  Ref<flixel::math::FlxRandom> savedRandom;
};

TEST_F(FlxTypeTextSoundTest, EachStepStopsTheListAndRestartsOneOfIt) {
  if (deviceMissing()) GTEST_SKIP() << "no audio device";
  std::vector<Ref<FlxSound>> list{loaded(2), loaded(2), loaded(2)};
  for (auto& s : list) s->play();
  // The sounds must be well past 40 before typing starts, or the time check below could not tell a
  // restarted sound from one that simply played on.
  run(60);
  text->sounds = list;
  text->start(0.05);
  // 0.06 covers the 0.05 delay once, so this update makes a single typing step.
  text->update(0.06);
  EXPECT_EQ(playing(list), 1);
  for (auto& s : list)
    if (s->get_playing()) {
      s->update(0);
      EXPECT_LT(s->get_time(), 40) << "restarted";
    }
}

TEST_F(FlxTypeTextSoundTest, FinishedSoundsPlayOut) {
  if (deviceMissing()) GTEST_SKIP() << "no audio device";
  std::vector<Ref<FlxSound>> list{loaded(2), loaded(2)};
  for (auto& s : list) s->play();
  run(80);
  text->sounds = list;
  // With this flag a step leaves running sounds alone, so both stay audible and keep their
  // positions above 40.
  text->finishSounds = true;
  text->start(0.05);
  text->update(0.06);
  EXPECT_EQ(playing(list), 2);
  for (auto& s : list) {
    s->update(0);
    EXPECT_GT(s->get_time(), 40) << "left to play on";
  }
}

TEST_F(FlxTypeTextSoundTest, TheDefaultSoundIsLoadedOnceAndClicksPerStep) {
  text->useDefaultSound = true;
  text->start(0.05);
  ASSERT_TRUE(text->_sound);
  Ref<FlxSound> first = text->_sound;
  // Counted after the first start has loaded the sound, so a further load in the loop would show
  // as a longer list.
  const int32_t loadedSounds = FlxG::sound->list->get_length();
  for (int line = 0; line < 5; ++line) {
    text->resetText("another line");
    text->start(0.05);
    text->erase(0.02);
  }
  EXPECT_EQ(text->_sound, first);
  EXPECT_EQ(FlxG::sound->list->get_length(), loadedSounds);
  // A plain return instead of a skip, because the loading checks above hold without a device and
  // should still count.
  if (deviceMissing()) return;
  // The loop ended in an erase, so typing is restarted with the second argument true before a step
  // is timed.
  text->start(0.05, true);
  text->update(0.06);
  EXPECT_TRUE(text->_sound->get_playing());
}

TEST_F(FlxTypeTextSoundTest, TheClickIsOursAndPlaysOnTheDevice) {
  EXPECT_EQ(TypeSound::resourceName, "__ASSET__:sound_flixel_addons_text_TypeSound");
  // Goes through the runtime's class lookup, which works only if the class is registered under
  // this name.
  const runtime::Dynamic made =
      runtime::Type::createInstance(runtime::Type::resolveClass("flixel.addons.text.TypeSound"));
  auto* sound = made.as<TypeSound>();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->data);
  EXPECT_TRUE(flixel::sound::SoundAsset::exists(TypeSound::resourceName));
  EXPECT_GT(sound->get_length(), 10);
  EXPECT_LT(sound->get_length(), 100);
  if (deviceMissing()) GTEST_SKIP() << "no audio device";
  Ref<FlxSound> click = FlxG::sound->load(made);
  click->play();
  std::vector<double> positions;
  // Takes up to eight samples 5 apart. The click may end sooner, so the list can be shorter, but
  // one position is required.
  for (int i = 0; i < 8; ++i) {
    run(5, click.get());
    if (!click->get_playing()) break;
    positions.push_back(click->get_time());
  }
  std::cout << "type sound positions (ms):";
  for (double p : positions) std::cout << ' ' << p;
  std::cout << '\n';
  ASSERT_FALSE(positions.empty());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // The length was checked to be under 100, so a further 100 must pass its end.
  run(100, click.get());
  EXPECT_FALSE(click->get_playing());  // a short click, over at once
}

}  // namespace
}  // namespace sound_test
