/*
 * Checks how a timing error becomes a judgement, and how judgements feed the counters, the rank
 * and the combo label. The judgement table, the counters and the rank belong to the song state
 * built by state(), and Rating finds that state through the static PlayState::instance. A song
 * must therefore exist before anything is judged or counted. Hit windows come from static
 * preferences, so a changed preference shows in ratings built after it.
 */
#include "tempra/game/Rating.h"

#include <gtest/gtest.h>

#include "runtime/Reflect.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/game/RatingInfo.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using runtime::Dynamic;
using tempra::game::Rating;
using tempra::states::PlayState;

class RatingTest : public playstate_test::PlayStateTest {};

TEST_F(RatingTest, TimingErrorsFallIntoTheDefaultWindows) {
  // Not used by name below, but it has to stay alive: judgeNote gives null when no song is
  // running.
  auto song = state();
  // A limit belongs to the tighter window: 22.5 is still "epic" and 22.51 is "sick". Past 135 the
  // last judgement takes everything, however late.
  const std::pair<double, const char*> cases[] = {
      {0, "epic"}, {22.5, "epic"}, {22.51, "sick"}, {45, "sick"}, {45.01, "good"},
      {90, "good"}, {90.5, "bad"}, {135, "bad"}, {135.01, "shit"}, {300, "shit"},
  };
  for (const auto& [diff, name] : cases) {
    Rating* rating = Rating::judgeNote(Dynamic(), diff);
    ASSERT_NE(rating, nullptr) << diff;
    EXPECT_EQ(rating->name, name) << diff;
    // Compares pointers: both calls must return the same table entry, not an equal copy.
    EXPECT_EQ(Rating::judgeTime(diff), rating) << diff;
  }
}

TEST_F(RatingTest, TheTableHoldsFiveJudgementsWithTheirScoresAndWeights) {
  auto song = state();
  struct Row {
    const char* name;
    int score;
    double mod;
    bool splash;
  };
  // Ordered from the tightest window to the loosest, as the table is; the loop pairs the two by
  // index.
  const Row rows[] = {{"epic", 500, 1.0, true},
                      {"sick", 350, 0.9825, true},
                      {"good", 200, 0.7, false},
                      {"bad", 100, 0.4, false},
                      {"shit", 50, 0, false}};
  ASSERT_EQ(song->ratingsData->items.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto* r = song->ratingsData->items[i].as<Rating>();
    EXPECT_EQ(r->name, rows[i].name);
    // The counter is the name of a field on the song state, made by adding an "s": "good" counts
    // in goods.
    EXPECT_EQ(r->counter, std::string(rows[i].name) + "s");
    EXPECT_EQ(r->score, rows[i].score);
    EXPECT_DOUBLE_EQ(r->ratingMod, rows[i].mod);
    EXPECT_EQ(r->noteSplash, rows[i].splash);
  }
  // The last entry has no window of its own, as it catches whatever the others refuse.
  EXPECT_EQ(*song->ratingsData->items[4].as<Rating>()->hitWindow, 0);
}

TEST_F(RatingTest, AnUnknownNameScoresLikeASickWithNoWindow) {
  auto foo = runtime::make<Rating>("foo");
  EXPECT_EQ(foo->score, 350);
  // Full weight, unlike the 0.9825 of the table's "sick"; the score and the splash are what the
  // two share.
  EXPECT_EQ(foo->ratingMod, 1);
  EXPECT_TRUE(foo->noteSplash);
  EXPECT_EQ(foo->counter, "foos");
  EXPECT_EQ(foo->image, "foo");
  EXPECT_EQ(*foo->hitWindow, 0);
  tempra::data::ClientPrefs::goodWindow = 70;
  EXPECT_EQ(*runtime::make<Rating>("good")->hitWindow, 70);
}

TEST_F(RatingTest, IncreaseAddsToTheRunningStatesCounterByName) {
  auto song = state();
  auto* good = song->ratingsData->items[2].as<Rating>();
  // 3 plus the default of 1 makes 4; the call by name below, also without an argument, makes 5.
  good->increase(3);
  good->increase();
  EXPECT_EQ(song->goods, 4);
  runtime::Reflect::call(Dynamic(static_cast<runtime::Object*>(good)), runtime::Symbol("increase"), {});
  EXPECT_EQ(song->goods, 5);
}

TEST_F(RatingTest, WithoutARunningSongNothingIsJudgedOrCounted) {
  auto orphan = runtime::make<Rating>("sick");
  // Cleared after the rating is built, so the calls below meet a missing song. Each of the two
  // leaves one warning and changes nothing.
  PlayState::instance = nullptr;
  EXPECT_EQ(Rating::judgeNote(Dynamic(), 10), nullptr);
  orphan->increase(2);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(RatingTest, RanksFollowTheThresholds) {
  auto song = state();
  const std::pair<double, const char*> cases[] = {
      {0, "You Suck!"}, {0.2, "Shit"}, {0.69, "Nice"}, {0.89, "Great"}, {0.9, "Sick!"}, {1, "Perfect!!"},
  };
  // Accuracy is totalNotesHit / totalPlayed. A threshold opens the next rank: 0.89 is "Great" and
  // 0.9 already "Sick!".
  for (const auto& [accuracy, name] : cases) {
    song->totalPlayed = 100;
    song->totalNotesHit = accuracy * 100;
    song->updateRank();
    EXPECT_EQ(song->ratingName, name) << accuracy;
  }
  // With nothing played there is no ratio to take, so the rank is "?".
  song->totalPlayed = 0;
  song->updateRank();
  EXPECT_EQ(song->ratingName, "?");
  EXPECT_EQ(PlayState::ratingStuff->items.size(), 11u);
}

TEST_F(RatingTest, TheComboLabelNamesTheWorstJudgementOrTheMisses) {
  auto song = state();
  struct Case {
    int epics, sicks, goods, bads, shits, misses;
    const char* label;
  };
  // The worst judgement present decides, so five epics and one good give "GFC". Misses outrank
  // judgements: 3 give "SDCB" and 10 give "Clear". With no hits and no misses the label is empty.
  const Case cases[] = {{5, 0, 0, 0, 0, 0, "KFC"}, {5, 0, 1, 0, 0, 0, "GFC"}, {0, 1, 0, 1, 0, 0, "FC"},
                        {3, 3, 3, 0, 0, 3, "SDCB"}, {1, 0, 0, 0, 0, 10, "Clear"}, {0, 0, 0, 0, 0, 0, ""},
                        {0, 4, 0, 0, 0, 0, "SFC"}};
  for (const Case& c : cases) {
    // The song is reused between cases, so all six counts are written each time.
    song->epics = c.epics, song->sicks = c.sicks, song->goods = c.goods, song->bads = c.bads,
    song->shits = c.shits, song->songMisses = c.misses;
    runtime::Reflect::call(Dynamic(static_cast<runtime::Object*>(song.get())), runtime::Symbol("updateRatingFC"),
                           {});
    // A missing label reads as "null" here, so it can't pass for the empty one.
    EXPECT_EQ(song->ratingFC.value_or("null"), c.label);
  }
}

}  // namespace
