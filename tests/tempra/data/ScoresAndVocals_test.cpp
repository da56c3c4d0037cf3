/*
 * Tests score keeping, the protection of saved records against scripts, and the sound groups that
 * play vocals. Score tests go through Highscore, flush the main save and then parse the stored
 * text again, so they judge what reached the file as well as the maps in memory. Script access is
 * imitated through runtime::Registry or by changing the shared maps and the save record directly.
 * Highscore, DifficultyUtil and StoryMenuState hold static state, which the fixture or the test
 * itself has to set up and put back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tempra/GameFixture.h"
#include "tempra/backend/VocalGroup.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Unserializer.h"
#include "tempra/data/Highscore.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/utils/DifficultyUtil.h"

namespace {

using flixel::sound::FlxSound;
using tempra::backend::SyncedFlxSoundGroup;
using tempra::backend::VocalGroup;
using tempra::data::Highscore;
using tempra::utils::DifficultyUtil;

// Starts a test with a bound main slot, four new score maps and the default difficulty list. The
// maps and the list are static, so without this a test would see what the one before it left
// there.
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
  // The default difficulty has no suffix, and the match is case-sensitive: "Normal" gives an empty
  // suffix while "normal" gives "-normal". Other names are lowercased and their spaces become
  // dashes, so "Very Hard" turns into "-very-hard".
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
  // A score has to be strictly higher to replace the stored one. 1000 against 1000 changes
  // nothing, so the 0.9 is dropped; 1001 then brings its rating along.
  Highscore::saveScore("My Song", 1000, 2, 0.9);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.5) << "an equal score keeps its rating";
  Highscore::saveScore("My Song", 1001, 2, 0.9);
  EXPECT_EQ(Highscore::getScore("My Song", 2), 1001);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.9);
  Highscore::saveScore("My Song", 1002, 2);
  EXPECT_DOUBLE_EQ(Highscore::getRating("My Song", 2), 0.9) << "rating -1 stores only the score";
  // Asking for a score that was never saved returns 0 and also creates the entry, which is why the
  // key "unplayed-easy" exists on the next line.
  EXPECT_EQ(Highscore::getScore("Unplayed", 0), 0);
  EXPECT_TRUE(Highscore::songScores->exists(runtime::Dynamic("unplayed-easy")));
  Highscore::saveScore("My Song", 5, 0, 0.1);
  Highscore::resetSong("My Song", 0);
  EXPECT_EQ(Highscore::getScore("My Song", 0), 0);
  EXPECT_EQ(Highscore::getScore("My Song", 2), 1002);

  // Binds the slot again and swaps in new maps, so the scores found after load() can only have
  // come from the save. A map the save lacks is left alone: weekScores must still be the very
  // object assigned here.
  bindMainSlot();
  auto empty = runtime::make<runtime::StringMap>();
  Highscore::weekScores = empty;
  Highscore::songScores = runtime::make<runtime::StringMap>();
  Highscore::load();
  EXPECT_EQ(Highscore::weekScores, empty) << "no stored weekScores";
  EXPECT_EQ(Highscore::songScores->get(runtime::Dynamic("my-song-hard")).asInt(), 1002);
}

TEST_F(ScoresTest, AStoredFieldThatIsNoMapIsIgnored) {
  // load() checks the kind of a stored field before taking it over. The number 7 is no map, so
  // songScores must go on pointing at the same object as before.
  flixel::FlxG::save->data->set(runtime::Symbol("songScores"), runtime::Dynamic(7));
  auto kept = Highscore::songScores;
  Highscore::load();
  EXPECT_EQ(Highscore::songScores, kept);
}

// The main save's record as the file holds it.
runtime::Ref<runtime::Anon> mainFile() {
  using flixel::util::_FlxSave::FlxSharedObject;
  // Reads the stored text and parses it instead of looking at FlxG::save->data, because that live
  // record is what the tests tamper with.
  const runtime::Dynamic text = FlxSharedObject::getData("tempra", "KorvoTeam/Vs.-Zindle");
  return runtime::Ref<runtime::Anon>(runtime::Unserializer::run(text.stringRef()).asAnon());
}

TEST_F(ScoresTest, AScriptCannotRemoveOrRetypeThePlayersRecords) {
  using runtime::Dynamic;
  using runtime::Symbol;
  // A reference to the static map itself, so assigning to it swaps the map the game uses. The
  // earlier one is put back at the end of the test.
  auto& weeks = tempra::states::StoryMenuState::weekCompleted;
  const runtime::Ref<runtime::StringMap> weeksBefore = weeks;
  weeks = runtime::make<runtime::StringMap>();
  // Difficulty 1 is the default one and adds no suffix, so the keys checked below are plain
  // "my-song" and "week-1".
  Highscore::saveScore("My Song", 900, 1, 0.75);
  Highscore::saveWeekScore("Week 1", 4000, 1);
  Highscore::saveWeekRating("Week 1", 0.5, 1);
  weeks->set(Dynamic("week1"), Dynamic(true));
  auto& data = *flixel::FlxG::save->data;
  data.set(Symbol("weekCompleted"), Dynamic(weeks));
  data.set(Symbol("startedUp"), Dynamic(true));
  Highscore::load();

  // A field of the save record and the value planted there: null, a number, a text, an array or an
  // empty map in place of the player's records.
  struct Case {
    const char* field;
    Dynamic hostile;
  } cases[] = {
      {"songScores", Dynamic()},          {"songScores", Dynamic(7)},
      {"songRating", Dynamic("rated")},   {"weekScores", Dynamic(runtime::make<runtime::StringMap>())},
      {"weekRatings", Dynamic(runtime::makeArray())}, {"weekCompleted", Dynamic()},
  };
  // A round plants one bad value, clears startedUp as well and flushes. The file must then hold
  // all five maps with the original values, and startedUp must still be true. The test never
  // undoes an earlier round itself, so a record lost in one would also show in those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.hostile.toString());
    data.set(Symbol(c.field), c.hostile);
    data.set(Symbol("startedUp"), Dynamic());
    ASSERT_TRUE(flixel::FlxG::save->flush());
    const runtime::Ref<runtime::Anon> file = mainFile();
    ASSERT_TRUE(file);
    auto* songs = file->get(Symbol("songScores")).as<runtime::StringMap>();
    auto* ratings = file->get(Symbol("songRating")).as<runtime::StringMap>();
    auto* weekScores = file->get(Symbol("weekScores")).as<runtime::StringMap>();
    auto* weekRatings = file->get(Symbol("weekRatings")).as<runtime::StringMap>();
    auto* done = file->get(Symbol("weekCompleted")).as<runtime::StringMap>();
    ASSERT_TRUE(songs && ratings && weekScores && weekRatings && done);
    EXPECT_EQ(songs->get(Dynamic("my-song")).asInt(), 900);
    EXPECT_DOUBLE_EQ(ratings->get(Dynamic("my-song")).asFloat(), 0.75);
    EXPECT_EQ(weekScores->get(Dynamic("week-1")).asInt(), 4000);
    EXPECT_DOUBLE_EQ(weekRatings->get(Dynamic("week-1")).asFloat(), 0.5);
    EXPECT_TRUE(done->get(Dynamic("week1")).isTrue());
    EXPECT_TRUE(file->get(Symbol("startedUp")).isTrue());
  }

  // Entries of the wrong kind inside a record are left out; the others stay.
  Highscore::songScores->set(Dynamic("bad"), Dynamic("x"));
  ASSERT_TRUE(flixel::FlxG::save->flush());
  const runtime::Ref<runtime::Anon> file = mainFile();
  ASSERT_TRUE(file);
  auto* songs = file->get(Symbol("songScores")).as<runtime::StringMap>();
  ASSERT_TRUE(songs);
  EXPECT_FALSE(songs->exists(Dynamic("bad")));
  EXPECT_EQ(songs->get(Dynamic("my-song")).asInt(), 900);

  // Through the script view the maps cannot be replaced, nor read again.
  const runtime::ClassInfo* info = runtime::Registry::findClass("tempra.data.Highscore");
  // Setting null through the registry throws. A new map is accepted there without an error, as the
  // next test does, but the following flush brings the records back.
  EXPECT_THROW(info->staticMember(Symbol("songScores"))->set(Dynamic()), runtime::Error);
  EXPECT_THROW(info->staticMember(Symbol("load"))->call(runtime::Args()), runtime::Error);
  EXPECT_EQ(Highscore::getScore("My Song", 1), 900);
  weeks = weeksBefore;
}

// Covers changes that are valid in kind but would cost the player something: emptied maps, removed
// entries, lowered scores and resets called by a script. After an action and a flush, both the
// file and the game's own maps must hold the earned values again.
TEST_F(ScoresTest, AScriptCannotWipeOrLowerWhatThePlayerEarned) {
  using runtime::Dynamic;
  using runtime::StringMap;
  using runtime::Symbol;
  auto& weeks = tempra::states::StoryMenuState::weekCompleted;
  const runtime::Ref<StringMap> weeksBefore = weeks;
  weeks = runtime::make<StringMap>();
  auto& data = *flixel::FlxG::save->data;
  data.set(Symbol("weekCompleted"), Dynamic(weeks));
  Highscore::load();
  Highscore::saveScore("My Song", 900, 1, 0.75);
  Highscore::saveScore("Other", 300, 1, 0.25);
  Highscore::saveWeekScore("Week 1", 4000, 1);
  Highscore::saveWeekRating("Week 1", 0.5, 1);
  Highscore::completeWeek("week1");

  const runtime::ClassInfo* scores = runtime::Registry::findClass("tempra.data.Highscore");
  const runtime::ClassInfo* story = runtime::Registry::findClass("tempra.states.StoryMenuState");
  // Calls a static method through its registry entry, the way a script reaches it. The same
  // resetSong called directly from C++ further down has a different outcome: that one lasts.
  auto call = [&](const char* name, std::vector<Dynamic> args) {
    scores->staticMember(Symbol(name))->call(runtime::Args(args));
  };
  // The actions are stored as functions so that they run one at a time in the loop, with a flush
  // and a full check in between.
  struct Case {
    const char* action;
    std::function<void()> run;
  } cases[] = {
      {"Highscore.songScores = new map",
       [&] { scores->staticMember(Symbol("songScores"))->set(Dynamic(runtime::make<StringMap>())); }},
      {"save.data.songRating = new map", [&] { data.set(Symbol("songRating"), Dynamic(runtime::make<StringMap>())); }},
      {"songScores.clear()", [] { Highscore::songScores->clear(); }},
      {"weekScores.clear(), weekRatings.clear()",
       [] { Highscore::weekScores->clear(), Highscore::weekRatings->clear(); }},
      {"songScores.remove(one)", [] { Highscore::songScores->remove(Dynamic("other")); }},
      {"songScores.set(lower)", [] { Highscore::songScores->set(Dynamic("my-song"), Dynamic(1)); }},
      {"Highscore.setScore(lower)", [&] { call("setScore", {Dynamic("my-song"), Dynamic(2)}); }},
      {"Highscore.resetSong()", [&] { call("resetSong", {Dynamic("My Song"), Dynamic(1)}); }},
      {"Highscore.resetWeek()", [&] { call("resetWeek", {Dynamic("Week 1"), Dynamic(1)}); }},
      {"songRating.set(text)", [] { Highscore::songRating->set(Dynamic("my-song"), Dynamic("rated")); }},
      {"weekCompleted.set(false)", [&] { weeks->set(Dynamic("week1"), Dynamic(false)); }},
      {"weekCompleted.clear()", [&] { weeks->clear(); }},
      {"StoryMenuState.weekCompleted = null",
       [&] {
         EXPECT_THROW(story->staticMember(Symbol("weekCompleted"))->set(Dynamic()), runtime::Error);
         // An ASSERT in a lambda leaves only the lambda, so the loop below still goes on to its
         // own checks.
         ASSERT_TRUE(weeks);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.run();
    ASSERT_TRUE(flixel::FlxG::save->flush());
    const runtime::Ref<runtime::Anon> file = mainFile();
    ASSERT_TRUE(file);
    auto* songs = file->get(Symbol("songScores")).as<StringMap>();
    auto* ratings = file->get(Symbol("songRating")).as<StringMap>();
    auto* weekScores = file->get(Symbol("weekScores")).as<StringMap>();
    auto* weekRatings = file->get(Symbol("weekRatings")).as<StringMap>();
    auto* done = file->get(Symbol("weekCompleted")).as<StringMap>();
    ASSERT_TRUE(songs && ratings && weekScores && weekRatings && done);
    EXPECT_EQ(songs->get(Dynamic("my-song")).asInt(), 900);
    EXPECT_EQ(songs->get(Dynamic("other")).asInt(), 300);
    EXPECT_DOUBLE_EQ(ratings->get(Dynamic("my-song")).asFloat(), 0.75);
    EXPECT_DOUBLE_EQ(ratings->get(Dynamic("other")).asFloat(), 0.25);
    EXPECT_EQ(weekScores->get(Dynamic("week-1")).asInt(), 4000);
    EXPECT_DOUBLE_EQ(weekRatings->get(Dynamic("week-1")).asFloat(), 0.5);
    EXPECT_TRUE(done->get(Dynamic("week1")).isTrue());
    // getScore reads the map in memory and not the file, so this shows that flushing also repaired
    // the live copy.
    EXPECT_EQ(Highscore::getScore("My Song", 1), 900) << "the game's own copy is whole again";
  }

  // The player's own reset from the menus still takes a score away for good.
  Highscore::resetSong("My Song", 1);
  Highscore::resetWeek("Week 1", 1);
  ASSERT_TRUE(flixel::FlxG::save->flush());
  const runtime::Ref<runtime::Anon> file = mainFile();
  ASSERT_TRUE(file);
  auto* songs = file->get(Symbol("songScores")).as<StringMap>();
  auto* weekScores = file->get(Symbol("weekScores")).as<StringMap>();
  ASSERT_TRUE(songs && weekScores);
  EXPECT_EQ(songs->get(Dynamic("my-song")).asInt(), 0);
  EXPECT_EQ(weekScores->get(Dynamic("week-1")).asInt(), 0);
  EXPECT_EQ(songs->get(Dynamic("other")).asInt(), 300);
  // A score the player then earns below the reset one is kept as earned.
  Highscore::saveScore("My Song", 50, 1, 0.1);
  // 50 is far below the former 900. It is accepted because the reset also lowered the mark that
  // later scores and flushes are measured against.
  EXPECT_EQ(Highscore::getScore("My Song", 1), 50);
  weeks = weeksBefore;
}

runtime::Ref<FlxSound> sound(double time, double volume = 1) {
  // A sound exists once loaded; these stand for loaded tracks.
  auto s = runtime::make<FlxSound>();
  s->exists = true;
  s->set_time(time);
  s->set_volume(volume);
  return s;
}

// A group takes its time, volume and pitch from the first member that exists. With no such member
// it answers with fixed values: time 0, volume 1, pitch 1, not playing and no desync.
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
  // A sound joining a group that already has a live member takes over that member's values, so the
  // second goes from 0 to 5000 ms and from volume 1 to 0.5.
  group->add(second.get());
  EXPECT_EQ(second->get_time(), 5000);
  EXPECT_EQ(second->get_volume(), 0.5);
  second->set_time(1030);
  first->set_time(990);
  // Measured against 1000 ms, the second sound is 30 ahead and the first 10 behind. The result is
  // the larger distance, not a sum or an average.
  EXPECT_DOUBLE_EQ(group->getDesyncDifference(1000), 30);
  first->kill();
  second->kill();
  // kill() clears exists, so the first sound's 0.5 no longer counts and the volume falls back to
  // 1.
  EXPECT_EQ(group->get_volume(), 1) << "only dead members";
  group->destroy();
}

TEST_F(ScoresTest, VocalPartsKeepTheirOwnVolumes) {
  auto vocals = runtime::make<VocalGroup>();
  // A song may lack a vocal track, so adding null must simply hand null back.
  EXPECT_EQ(vocals->addPlayerVocals(nullptr), nullptr);
  auto player = sound(0), opponent = sound(0);
  vocals->addPlayerVocals(player.get());
  vocals->addOpponentVocals(opponent.get());
  vocals->set_playerVolume(0);
  EXPECT_EQ(player->get_volume(), 0);
  EXPECT_EQ(opponent->get_volume(), 1);
  // Setting the volume of the whole group overrides the part volumes, which lifts the muted player
  // from 0 back to 1.
  vocals->set_volume(1);
  EXPECT_EQ(vocals->get_playerVolume(), 1);
  vocals->destroy();
  // The part volumes can still be read after destroy() and then give the default of 1.
  EXPECT_EQ(vocals->get_playerVolume(), 1);
  EXPECT_EQ(vocals->get_opponentVolume(), 1);
}

}  // namespace
