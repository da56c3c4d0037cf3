/*
 * Drives a sound tray by hand over a started game: a test writes the volume and mute on
 * FlxG::sound, calls show, then reads the bars, the timer and the list of sounds. The easing
 * follows FlxG::elapsed and not the argument of update, so the test of the motion sets both.
 * FlxG::sound and ClientPrefs outlive a single tray, so the fixture restores the volume and mute,
 * and the test that flips the antialiasing preference restores that itself.
 */
#include "tempra/objects/TempraSoundTray.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/FlxSoundGroup.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/display/Bitmap.h"
#include "runtime/Anon.h"
#include "tempra/GameFixture.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/AchievementsMenuState.h"
#include "tempra/support/ScreenGame.h"
#include "support/LinkTree.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using platform::display::Bitmap;
using runtime::Dynamic;
using tempra::objects::TempraSoundTray;

// A tray over the generated pictures and sounds, with the sound front end's
// volume and mute put back afterwards.
class TempraSoundTrayTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    fs::create_directories(root + "/assets");
    // The shared assets are linked under this test's own root before the game starts, so they are
    // in place when the state and the tray are made.
    testsupport::linkTree(fs::path(ZINDLE_BUILD_DIR) / "assets/shared", root + "/assets/shared");
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<tempra::states::AchievementsMenuState>());
    frame();
    // Read after the first frame and before a test changes them, so TearDown restores what the
    // started game had.
    volume_ = FlxG::sound->volume;
    muted_ = FlxG::sound->muted;
    tray = runtime::make<TempraSoundTray>();
  }
  void TearDown() override {
    FlxG::sound->volume = volume_;
    FlxG::sound->muted = muted_;
    ScreenGameTest::TearDown();
  }
  int visibleBars() const {
    int n = 0;
    for (const auto& bar : tray->_bars) n += bar->visible ? 1 : 0;
    return n;
  }
  // The sound the last show played, or null.
  flixel::sound::FlxSound* lastPlayed(size_t before) const {
    // The caller passes the size of the group from before show. A longer list means that a sound
    // was added, and the newest one is at the back; an unchanged size gives null, which is how a
    // silent show is told apart.
    const auto& sounds = FlxG::sound->defaultSoundGroup->sounds;
    return sounds.size() > before ? sounds.back().get() : nullptr;
  }
  runtime::Ref<TempraSoundTray> tray;
  double volume_ = 1;
  bool muted_ = false;
};

TEST_F(TempraSoundTrayTest, BuildsTwelveLayersFromItsOwnPictures) {
  ASSERT_EQ(tray->numChildren(), 12);
  ASSERT_EQ(tray->_bars.size(), 10u);
  auto* box = dynamic_cast<Bitmap*>(tray->getChildAt(0));
  auto* backing = dynamic_cast<Bitmap*>(tray->getChildAt(1));
  ASSERT_TRUE(box && backing);
  ASSERT_TRUE(box->bitmapData);
  EXPECT_EQ(box->bitmapData->width(), 260);
  EXPECT_DOUBLE_EQ(backing->alpha, 0.4);
  for (int i = 0; i < 12; ++i) {
    auto* layer = dynamic_cast<Bitmap*>(tray->getChildAt(i));
    ASSERT_TRUE(layer && layer->bitmapData) << i;
    EXPECT_DOUBLE_EQ(layer->scaleX, 0.3) << i;
    // Children 0 and 1 are the box and its backing, so child 2 is bar 0 and child 11 is bar 9.
    if (i >= 2) {
      EXPECT_EQ(layer, tray->_bars[i - 2].get());
    }
  }
  EXPECT_DOUBLE_EQ(tray->scaleX, 2.0);
  EXPECT_FALSE(tray->visible);
  // A new tray waits hidden exactly its own height above the top edge, the place it has to pass
  // again before it hides.
  EXPECT_DOUBLE_EQ(tray->y, -tray->get_height());
  EXPECT_EQ(tray->volumeMaxSound, "assets/shared/sounds/soundtray/VolMAX.ogg");
}

TEST_F(TempraSoundTrayTest, ShowsTheVolumeAsBarsWithItsSound) {
  struct Case {
    double volume;
    bool muted, up, silent;
    int bars;
    const char* sound;  // null: none
  };
  // Ten bars stand for full volume, and 0.45 shows 5, so a half bar counts as a whole one. Full
  // volume plays VolMAX in both directions. Muting empties the bars yet still plays the sound of
  // the direction, and silent drops the sound but not the bars.
  const Case cases[] = {
      {1.0, false, true, false, 10, "VolMAX"},  {1.0, false, false, false, 10, "VolMAX"},
      {0.45, false, true, false, 5, "Volup"},   {0.3, false, false, false, 3, "Voldown"},
      {0.7, true, true, false, 0, "Volup"},     {0.3, false, false, true, 3, nullptr},
      {1.0, false, true, true, 10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << (c.muted ? " muted" : "") << (c.up ? " up" : " down")
                                    << (c.silent ? " silent" : ""));
    FlxG::sound->volume = c.volume;
    FlxG::sound->muted = c.muted;
    tray->silent = c.silent;
    const size_t before = FlxG::sound->defaultSoundGroup->sounds.size();
    tray->show(c.up);
    EXPECT_EQ(visibleBars(), c.bars);
    EXPECT_TRUE(tray->visible);
    EXPECT_TRUE(tray->active);
    EXPECT_DOUBLE_EQ(tray->_timer, 1);
    flixel::sound::FlxSound* played = lastPlayed(before);
    if (!c.sound) {
      EXPECT_FALSE(played);
      continue;
    }
    ASSERT_TRUE(played);
    auto expected = flixel::sound::SoundAsset::get(std::string("assets/shared/sounds/soundtray/") + c.sound + ".ogg");
    ASSERT_TRUE(expected);
    // Comparing the sample data with the asset's shows which file was played, which the sound list
    // alone would not tell.
    EXPECT_EQ(played->data(), expected->data);
    EXPECT_FALSE(played->autoDestroy);
  }
}

TEST_F(TempraSoundTrayTest, TheVolumeKeysShowItGoingUpOrDown) {
  FlxG::sound->attachSoundTray(tray.get());
  tray->silent = true;
  FlxG::sound->set_volume(0.5);
  // 0.5 - 0.2 leaves 0.3, hence 3 bars; adding 0.4 below gives 0.7, hence 7.
  FlxG::sound->changeVolume(-0.2);
  EXPECT_TRUE(tray->active);
  EXPECT_EQ(visibleBars(), 3);
  FlxG::sound->changeVolume(0.4);
  EXPECT_EQ(visibleBars(), 7);
  // The base's own layout is never applied: the bars stay stacked.
  for (const auto& bar : tray->_bars) EXPECT_DOUBLE_EQ(bar->x, 9);
  // The front end was handed a raw pointer, so it is detached while the fixture still holds the
  // tray.
  FlxG::sound->attachSoundTray(nullptr);
}

TEST_F(TempraSoundTrayTest, EasesDownHoldsThenLeavesAndSavesOnce) {
  const bool aa = tempra::data::ClientPrefs::globalAntialiasing;
  FlxG::save = runtime::make<flixel::util::FlxSave>();
  FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
  tray->silent = true;
  FlxG::sound->volume = 0.6;
  tray->show(true);
  const double height = tray->get_height();
  FlxG::elapsed = 0.02;
  const double y0 = tray->y, a0 = tray->alpha;
  tray->update(20);
  // With 0.02 s elapsed, y covers 0.02 * 6 = 12% of the way to 10, and the alpha below loses 0.02
  // * 15 = 30%.
  EXPECT_NEAR(tray->y, y0 + (10 - y0) * 0.02 * 6, 1e-9);
  // Toward the target of before this step (0), which the hold then sets to 1.
  EXPECT_NEAR(tray->alpha, a0 * (1 - 0.02 * 15), 1e-9);
  EXPECT_DOUBLE_EQ(tray->alphaTarget, 1);
  // The alpha is eased unclamped: a long step overshoots.
  tray->alpha = 0;
  tray->alphaTarget = 1;
  FlxG::elapsed = 0.1;
  tray->update(1);
  // From 0 towards 1 in 0.1 s the factor is 0.1 * 15 = 1.5, so the alpha lands at 1.5 instead of
  // stopping at 1.
  EXPECT_NEAR(tray->alpha, 1.5, 1e-9);
  FlxG::elapsed = 0.02;
  int frames = 0;
  // The cap of 1000 steps ends the test with a failure, not a hang, if the tray stays active. A
  // hold of one second is about 50 steps of 20 ms; part of it is spent before the loop, so the
  // check for more than 45 leaves some room.
  while (tray->active && frames < 1000) {
    tray->update(20);
    ++frames;
  }
  EXPECT_FALSE(tray->active);
  EXPECT_FALSE(tray->visible);
  EXPECT_LE(tray->y, -height);
  EXPECT_GT(frames, 45);  // the second's hold
  EXPECT_DOUBLE_EQ(FlxG::save->data->get("volume").asFloat(), 0.6);
  EXPECT_TRUE(FlxG::save->data->get("mute").isBool());
  // A second object bound to the same slot reads the volume back, so a value held only in the
  // first object's memory would not pass.
  auto reread = runtime::make<flixel::util::FlxSave>();
  reread->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
  EXPECT_DOUBLE_EQ(reread->data->get("volume").asFloat(), 0.6);

  // A changed preference reaches all twelve layers at the next show.
  tempra::data::ClientPrefs::globalAntialiasing = !aa;
  tray->show(false);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(dynamic_cast<Bitmap*>(tray->getChildAt(i))->smoothing, !aa) << i;
  tempra::data::ClientPrefs::globalAntialiasing = aa;
}

TEST_F(TempraSoundTrayTest, WithoutABoundSlotHidingSavesNothing) {
  // This save is made but not bound, so the tray has to reach its hidden state with no slot to
  // write to.
  FlxG::save = runtime::make<flixel::util::FlxSave>();
  tray->silent = true;
  tray->show(true);
  FlxG::elapsed = 0.02;
  for (int i = 0; i < 1000 && tray->active; ++i) tray->update(20);
  EXPECT_FALSE(tray->active);
  EXPECT_FALSE(FlxG::save->get_isBound());
}

}  // namespace
