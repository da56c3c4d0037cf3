// Two voice tracks of one song on the audio device in use (the null backend
// on machines without sound, which advances in real time) stay together as
// a vocal group: within the gameplay's 20 ms while playing, and again after
// a pause, a resume and a resync to a new time.
#include <gtest/gtest.h>

#include "flixel/sound/SoundTestFixture.h"
#include "tempra/backend/VocalGroup.h"

namespace {

using tempra::backend::VocalGroup;

struct VocalSyncTest : sound_test::SoundTest {};

TEST_F(VocalSyncTest, TwoTracksStayWithinTwentyMilliseconds) {
  if (deviceMissing()) GTEST_SKIP() << "no audio device";
  auto vocals = runtime::make<VocalGroup>();
  auto player = loaded(14), opponent = loaded(14);
  vocals->addPlayerVocals(player.get());
  vocals->addOpponentVocals(opponent.get());
  vocals->play();
  double worst = 0;
  auto watch = [&](double ms) {
    for (double t = 0; t < ms; t += 250) {
      run(250);
      worst = std::max(worst, vocals->getDesyncDifference());
    }
  };
  watch(4000);
  vocals->pause();
  run(300);
  EXPECT_FALSE(vocals->get_playing());
  const double paused = player->get_time();
  EXPECT_NEAR(opponent->get_time(), paused, 20);
  vocals->resume();
  watch(3000);
  vocals->resync(2000);
  EXPECT_LE(vocals->getDesyncDifference(2000), 20);
  watch(3000);
  EXPECT_TRUE(vocals->get_playing());
  EXPECT_LE(worst, 20) << "largest distance between the two tracks";
  EXPECT_GT(player->get_time(), 4000) << "the tracks kept playing after the resync to 2 s";
  vocals->destroy();
}

}  // namespace
