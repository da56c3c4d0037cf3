#include <gtest/gtest.h>

#include "tempra/GameFixture.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Highscore.h"
#include "tempra/utils/DifficultyUtil.h"

namespace {

using flixel::sound::FlxSound;
using tempra::backend::SyncedFlxSoundGroup;
using tempra::backend::VocalGroup;
using tempra::data::Highscore;
using tempra::utils::DifficultyUtil;

struct ScoresTest : tempra_test::GameFixture {
  ScoresTest() {
    bindMainSlot();
    for (auto* m : {&Highscore::songScores, &Highscore::songRating, &Highscore::weekScores, &Highscore::weekRatings})
      *m = runtime::make<runtime::StringMap>();
    DifficultyUtil::reset();
  }
  ~ScoresTest() override { DifficultyUtil::reset(); }
};

TEST_F(ScoresTest, SuffixesOfTheDifficultyList) {
  DifficultyUtil::difficulties = {"Easy", "Normal", "Very Hard", "normal"};
  EXPECT_EQ(DifficultyUtil::getDifficultyFilePath(0), "-easy");
  EXPECT_EQ(DifficultyUtil::getDifficultyFilePath(1), "");
  EXPECT_EQ(DifficultyUtil::getDifficultyFilePath(2), "-very-hard");
  EXPECT_EQ(DifficultyUtil::getDifficultyFilePath(3), "-normal");
  EXPECT_EQ(DifficultyUtil::getDifficultyFilePath(9), "") << "outside the list";
  EXPECT_EQ(Highscore::formatSong("My Song", 2), "my-song-very-hard");
}

TEST_F(ScoresTest, OnlyBetterScoresAreKeptAndSurviveARestart) {
  Highscore::saveScore("My Song", 1000, 2, 0.5);
  Highscore::saveScore("My Song", 1000, 2, 0.9);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.5) << "an equal score keeps its rating";
  Highscore::saveScore("My Song", 1001, 2, 0.9);
  EXPECT_EQ(Highscore::getScore("My Song", 2), 1001);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.9);
  Highscore::saveScore("My Song", 1002, 2);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.9) << "rating -1 stores only the score";
  EXPECT_EQ(Highscore::getScore("Unplayed", 0), 0);
  EXPECT_TRUE(Highscore::songScores->exists(runtime::Dynamic("unplayed-easy")));
  Highscore::saveScore("My Song", 5, 0, 0.1);
  Highscore::resetSong("My Song", 0);
  EXPECT_EQ(Highscore::getScore("My Song", 0), 0);
  EXPECT_EQ(Highscore::getScore("My Song", 2), 1002);

  bindMainSlot();
  auto empty = runtime::make<runtime::StringMap>();
  Highscore::weekScores = empty;
  Highscore::songScores = runtime::make<runtime::StringMap>();
  Highscore::load();
  EXPECT_EQ(Highscore::weekScores, empty) << "no stored weekScores";
  EXPECT_EQ(Highscore::songScores->get(runtime::Dynamic("my-song-hard")).asInt(), 1002);
}

TEST_F(ScoresTest, AStoredFieldThatIsNoMapIsIgnored) {
  flixel::FlxG::save->data->set(runtime::Symbol("songScores"), runtime::Dynamic(7));
  auto kept = Highscore::songScores;
  Highscore::load();
  EXPECT_EQ(Highscore::songScores, kept);
}

runtime::Ref<FlxSound> sound(double time, double volume = 1) {
  // A sound exists once loaded; these stand for loaded tracks.
  auto s = runtime::make<FlxSound>();
  s->exists = true;
  s->set_time(time);
  s->set_volume(volume);
  return s;
}

TEST_F(ScoresTest, GroupsReadTheirFirstLiveMember) {
  auto group = runtime::make<SyncedFlxSoundGroup>();
  EXPECT_EQ(group->get_time(), 0);
  EXPECT_EQ(group->get_volume(), 1);
  EXPECT_EQ(group->get_pitch(), 1);
  EXPECT_FALSE(group->get_playing());
  EXPECT_EQ(group->getDesyncDifference(), 0);
  group->resync();
  auto first = sound(5000, 0.5);
  group->add(first.get());
  EXPECT_EQ(first->get_time(), 5000) << "a first sound keeps its own values";
  auto second = sound(0);
  group->add(second.get());
  EXPECT_EQ(second->get_time(), 5000);
  EXPECT_EQ(second->get_volume(), 0.5);
  second->set_time(1030);
  first->set_time(990);
  EXPECT_DOUBLE_EQ(group->getDesyncDifference(1000), 30);
  first->kill();
  second->kill();
  EXPECT_EQ(group->get_volume(), 1) << "only dead members";
  group->destroy();
}

TEST_F(ScoresTest, VocalPartsKeepTheirOwnVolumes) {
  auto vocals = runtime::make<VocalGroup>();
  EXPECT_EQ(vocals->addPlayerVocals(nullptr), nullptr);
  auto player = sound(0), opponent = sound(0);
  vocals->addPlayerVocals(player.get());
  vocals->addOpponentVocals(opponent.get());
  vocals->set_playerVolume(0);
  EXPECT_EQ(player->get_volume(), 0);
  EXPECT_EQ(opponent->get_volume(), 1);
  vocals->set_volume(1);
  EXPECT_EQ(vocals->get_playerVolume(), 1);
  vocals->destroy();
  EXPECT_EQ(vocals->get_playerVolume(), 1);
  EXPECT_EQ(vocals->get_opponentVolume(), 1);
}

}  // namespace
