/*
 * Checks how a gameplay state turns a chart into notes, hold pieces, events, scroll speed and note
 * skins, and what it refuses or drops on the way. Most tests write a chart as JSON, let the
 * fixture load it as the current song, then run skin setup and song generation and inspect the
 * lists left on the state. Skin setup comes before generation. Settings, the song and the skin
 * names are static, so they are set before the state is generated, and some tests rely on a value
 * carrying over from one state to the next. Warnings gathered by the fixture show whether dropped
 * notes were reported once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "flixel/sound/FlxSound.h"
#include "tempra/GameFixture.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateFixture.h"
#include "tempra/states/SpeedEvent.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::data::NoteSkinHelper;
using tempra::data::scripts::Globals;
using tempra::objects::Note;
using tempra::states::PlayState;
using tempra::states::SpeedEvent;

// The extra text follows the default fields, so a key given there a second time replaces the
// default: a chart with speed 1 and then speed 2 is read as 2. The tempo goes through
// std::to_string, which keeps six decimals, so a tiny value such as 1e-300 has to be written in
// the JSON by hand.
std::string song(const std::string& notes, const std::string& extra = "", double bpm = 120) {
  return "{\"song\": \"Test Song\", \"bpm\": " + std::to_string(bpm) +
         ", \"speed\": 1, \"needsVoices\": false, \"keys\": 4" + extra + ", \"notes\": " + notes + "}";
}

// Returns the notes without their hold pieces, in list order. The pointers are borrowed from the
// state's list, so the state must outlive them.
std::vector<Note*> heads(PlayState* s) {
  std::vector<Note*> out;
  for (const Dynamic& d : s->unspawnNotes->items)
    if (auto* n = d.as<Note>(); n && !n->isSustainNote) out.push_back(n);
  return out;
}

class SongGenerationTest : public playstate_test::PlayStateTest {
 protected:
  // The inst argument is the length of the instrumental in seconds; 0 is for tests that need none
  // or have written their own. A test that must change the state between its creation and
  // generateSong has to do these steps itself.
  Ref<PlayState> generate(const std::string& json, double inst = 30) {
    chart(json, inst);
    auto s = state();
    s->initNoteSkinning();
    s->generateSong();
    return s;
  }
};

TEST_F(SongGenerationTest, TheScrollTypeCombinesTheSettingWithTheChartSpeed) {
  struct Case {
    const char* type;
    double chartSpeed, setting, expected;
  };
  // With a chart speed of 2 and a setting of 1.5, constant takes the setting, multiplicative gives
  // 2 * 1.5 = 3, and an unknown type falls back to the chart's 2.
  const Case cases[] = {{"constant", 2, 1.5, 1.5}, {"multiplicative", 2, 1.5, 3}, {"other", 2, 1.5, 2}};
  for (const Case& c : cases) {
    ClientPrefs::gameplaySettings->set(Dynamic("scrolltype"), Dynamic(c.type));
    ClientPrefs::gameplaySettings->set(Dynamic("scrollspeed"), Dynamic(c.setting));
    auto s = generate(song("[]", ", \"speed\": " + std::to_string(c.chartSpeed)));
    EXPECT_DOUBLE_EQ(s->songSpeed, c.expected) << c.type;
  }
}

TEST_F(SongGenerationTest, LaneValuesPickTheLaneTheSideAndTheField) {
  // With four keys the column splits into a field and a lane: 5 is field 1, lane 1, and 9 is field
  // 2, lane 1. In a must-hit section field 0 belongs to the player.
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[100, 1, 0], [200, 5, 0], [300, 9, 0]]}]",
                         ", \"lanes\": 3"));
  auto notes = heads(s.get());
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0]->noteData, 1);
  EXPECT_TRUE(notes[0]->mustPress);
  EXPECT_EQ(notes[0]->lane, 0);
  EXPECT_EQ(notes[1]->noteData, 1);
  EXPECT_FALSE(notes[1]->mustPress);
  EXPECT_EQ(notes[1]->lane, 1);
  EXPECT_EQ(notes[2]->noteData, 1);
  EXPECT_FALSE(notes[2]->mustPress);
  EXPECT_EQ(notes[2]->lane, 2);
}

TEST_F(SongGenerationTest, StackedNotesWithinThreeMillisecondsCollapse) {
  // 102 is 2 ms after 100 in the same column and is dropped, while 504 is 4 ms after 500 and
  // stays. The last note shares its time with the first but has column 4, on the other side, so
  // four of the five remain.
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[100, 0, 0], [102, 0, 0], [500, 0, 0], "
                         "[504, 0, 0], [100, 4, 0]]}]"));
  EXPECT_EQ(heads(s.get()).size(), 4u);
}

TEST_F(SongGenerationTest, HoldsGetTheNearestWholeNumberOfStepsPlusOne) {
  // 120 BPM: a step is 125 ms.
  const std::pair<double, size_t> cases[] = {{0, 0}, {60, 0}, {2.4 * 125, 3}, {2.6 * 125, 4}};
  // The extra piece comes only when the rounded count is not zero: 60 ms is 0.48 of a step, rounds
  // to 0 and gives no pieces. 2.4 steps round to 2 and give 3, and 2.6 round to 3 and give 4.
  for (const auto& [length, pieces] : cases) {
    auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[1000, 2, " + std::to_string(length) +
                           "]]}]"));
    auto notes = heads(s.get());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->tail.size(), pieces) << length;
    // The head sits in the same list as its pieces, hence the plus one.
    EXPECT_EQ(s->unspawnNotes->items.size(), pieces + 1) << length;
    for (const auto& piece : notes[0]->tail) EXPECT_EQ(piece->get_parent(), notes[0]);
  }
}

TEST_F(SongGenerationTest, PieceTimesFollowTheStepAndTheRoundedSpeed) {
  ClientPrefs::gameplaySettings->set(Dynamic("scrolltype"), Dynamic("constant"));
  ClientPrefs::gameplaySettings->set(Dynamic("scrollspeed"), Dynamic(2.345));
  // At 150 BPM a step is 100 ms, so a 300 ms hold has 3 + 1 = 4 pieces. The speed 2.345 is rounded
  // to 2.35 before it divides the step, which puts the first piece about 42.55 ms after the head
  // and the others 100 ms apart.
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[1000, 0, 300]]}]", "", 150));
  auto notes = heads(s.get());
  ASSERT_EQ(notes.size(), 1u);
  ASSERT_EQ(notes[0]->tail.size(), 4u);
  for (size_t j = 0; j < 4; ++j)
    EXPECT_NEAR(notes[0]->tail[j]->strumTime, 1000 + ClientPrefs::noteOffset + 100.0 * j + 100 / 2.35, 1e-9);
}

TEST_F(SongGenerationTest, NumberedTypesNameTheBuiltInList) {
  tempra_test::LogLines errors(flixel::system::debug::log::LogStyle::ERROR());
  // Type 3 is looked up in the built-in list, 9 is outside it and becomes the text "null", and a
  // type given as text is kept as it is.
  auto s = generate(song("[{\"mustHitSection\": false, \"sectionNotes\": [[100, 0, 0, 3], [200, 1, 0, 9], "
                         "[300, 2, 0, \"Custom\"]]}]"));
  auto notes = heads(s.get());
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0]->noteType.value_or(""), "Hurt Note");
  EXPECT_EQ(notes[1]->noteType.value_or(""), "null");
  EXPECT_EQ(notes[2]->noteType.value_or(""), "Custom");
  EXPECT_TRUE(s->noteTypeMap->exists(Dynamic("Hurt Note")));
  // This content has no hurt-note picture: the lookup names it.
  EXPECT_EQ(errors.lines,
            std::vector<std::string>{"Could not find a image asset with ID 'assets/shared/images/HURTNOTE_assets.png'."});
}

TEST_F(SongGenerationTest, ChangingTheSpeedAfterGenerationRescalesHolds) {
  ClientPrefs::gameplaySettings->set(Dynamic("scrolltype"), Dynamic("constant"));
  ClientPrefs::gameplaySettings->set(Dynamic("scrollspeed"), Dynamic(2));
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[1000, 0, 500]]}]"));
  Note* piece = heads(s.get())[0]->tail[0].get();
  const double before = piece->scale->y;
  // Going from speed 2 to 3 stretches the piece by 3 / 2 = 1.5. The kill offset is 350 divided by
  // the speed, so it becomes 116.67.
  s->set_songSpeed(3);
  EXPECT_NEAR(piece->scale->y, before * 1.5, 1e-9);
  EXPECT_NEAR(s->noteKillOffset, 116.67, 0.01);
  EXPECT_TRUE(s->generatedMusic);
}

TEST_F(SongGenerationTest, MissingPlayerVoicesFallBackToVoicesThenToAnEmptySound) {
  writeInst("test-song", 1);
  // Returns -1 unless there is exactly one player track, so a wrong number of tracks cannot pass
  // for the empty sound, whose length is 0.
  auto playerLength = [](PlayState* s) {
    auto& tracks = s->vocals->playerVocals->members;
    if (tracks.size() != 1) return -1.0;
    return dynamic_cast<flixel::sound::FlxSound*>(tracks[0].get())->get_length();
  };
  {
    // Generated before any voice file is written, so both lookups for the player find nothing. The
    // instrumental already exists, which is why 0 is passed here.
    auto s = generate(song("[]", ", \"needsVoices\": true"), 0);
    EXPECT_EQ(playerLength(s.get()), 0) << "an empty sound stands in";
    EXPECT_TRUE(!s->vocals->opponentVocals || s->vocals->opponentVocals->members.empty());
  }
  writeOgg("assets/songs/test-song/Voices.ogg");
  writeOgg("assets/songs/test-song/Voices-opp.ogg");
  // No player file is written, so the player's track comes from Voices.ogg. The opponent has a
  // file of its own and gets a single track.
  auto s = generate(song("[]", ", \"needsVoices\": true"), 0);
  EXPECT_GT(playerLength(s.get()), 0);
  ASSERT_TRUE(s->vocals->opponentVocals);
  EXPECT_EQ(s->vocals->opponentVocals->members.size(), 1u);
}

// ---- the chart check and dropped notes ----

TEST_F(SongGenerationTest, TheChartCheckRefusesWhatCannotPlay) {
  const std::pair<std::string, const char*> cases[] = {
      {song("[]", ", \"keys\": 0"), "\"keys\""},      {song("[]", ", \"lanes\": 0"), "\"lanes\""},
      {song("[]", "", 0), "\"bpm\""},                  {"{\"song\": \"Test Song\", \"bpm\": \"x\"}", "\"bpm\""},
      {song("[]", "", 20000), "\"bpm\""},
      // A tempo this slow is as unplayable as none: the countdown never ends.
      {"{\"song\": \"Test Song\", \"bpm\": 1e-300}", "\"bpm\""},
      {"{\"song\": \"Test Song\", \"bpm\": 0.999}", "\"bpm\""},
  };
  for (const auto& [json, named] : cases) {
    chart(json);
    try {
      PlayState::checkChart(PlayState::SONG);
      // Reached only if the check let the chart through. The failure is recorded and the loop goes
      // on with the other cases.
      ADD_FAILURE() << json;
    } catch (const runtime::Error& e) {
      // The message has to name both the offending key and the song, so that the chart can be
      // found and corrected.
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Test Song"), std::string::npos) << e.what();
    }
  }
  chart("{\"song\": \"Silent\", \"bpm\": 120, \"notes\": []}", 0);
  EXPECT_THROW(PlayState::checkChart(PlayState::SONG), runtime::Error) << "no instrumental";
  // A sound named plain "secret" is written first, yet the chart asking for "../secret" must still
  // fail.
  writeInst("secret", 1);
  chart("{\"song\": \"../secret\", \"bpm\": 120, \"notes\": []}", 0);
  EXPECT_THROW(PlayState::checkChart(PlayState::SONG), runtime::Error) << "a refused song name has no sound";
}

TEST_F(SongGenerationTest, UnplayableNotesAreDroppedWithOneWarningAndHoldsStopAtTheEnd) {
  // The first four notes fail in turn on a time that is text, a negative column, a column too
  // large for a number, and column 12 where two fields of four keys end at 7. Only the note at 400
  // ms is left.
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[\"x\", 0, 0], [100, -1, 0], "
                         "[200, 1e400, 0], [300, 12, 0], [400, 1, 1e12]]}]", ", \"lanes\": 2"),
                    2);
  auto notes = heads(s.get());
  ASSERT_EQ(notes.size(), 1u);
  // The instrumental lasts 2000 ms and a step 125 ms, so the huge hold is cut to at most 16 + 1 =
  // 17 pieces. From 400 ms there are 1600 ms left, which sets the lower limit at 12 - 1 = 11.
  EXPECT_LE(notes[0]->tail.size(), 2000 / 125 + 1u);
  EXPECT_GE(notes[0]->tail.size(), (2000 - 400) / 125 - 1u) << "the longest hold still runs to the end";
  size_t dropped = 0;
  for (const std::string& w : warnings) dropped += w.find("cannot be played") != std::string::npos;
  // Several notes were dropped, but they share one warning.
  EXPECT_EQ(dropped, 1u);
}

TEST_F(SongGenerationTest, NotesPastTheFurthestTheGamePlaysAreLeftOutAndTheRowTableStaysSmall) {
  // Each chart holds one ordinary note at 500 ms (row 48 at 120 BPM) and
  // far ones that would size the row table by their rows.
  struct Case {
    const char* what;
    double bpm;
    std::vector<double> far;
  };
  // At 15000 BPM a beat takes 4 ms and has 48 rows, so there are 12 rows to a millisecond. A note
  // just inside two hours would be near row 86 million, far past 2097152.
  const Case cases[] = {
      {"2.5e9 ms", 120, {2.5e9}},
      {"1.7e10 ms and 1e300 ms", 120, {1.7e10, 1e300}},
      {"far before the start", 120, {-1e12}},
      {"just past two hours", 120, {tempra::data::Song::MAX_TIME + 1}},
      // Within two hours, but at the fastest tempo a chart may have the row
      // is past the table's bound.
      {"a row past the bound", 15000, {tempra::data::Song::MAX_TIME - 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    std::string notes = "[500, 0, 0]";
    for (double time : c.far) notes += ", [" + Dynamic(time).toString() + ", 1, 0]";
    auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [" + notes + "]}]", "", c.bpm));
    auto kept = heads(s.get());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->strumTime, 500);
    // The row depends on the tempo: 500 ms is row 48 at 120 BPM but row 6000 at 15000. The table
    // needs one entry more than the highest row kept, and the opponent's stays empty.
    const size_t row = size_t(kept[0]->row);
    EXPECT_EQ(s->noteRows->get(0).asArray()->items.size(), row + 1);
    EXPECT_EQ(s->noteRows->get(1).asArray()->items.size(), 0u);
    size_t named = 0;
    // The count is part of the text, so the case with two far notes must report both in a single
    // warning.
    for (const std::string& w : warnings)
      named += w.find(std::to_string(c.far.size()) + " notes further than the game plays (2 hours from the start, "
                      "or row 2097152)") != std::string::npos;
    EXPECT_EQ(named, 1u) << ::testing::PrintToString(warnings);
  }
  // The last note the bounds allow still plays, and its row is recorded.
  warnings.clear();
  // 7199 s at two beats a second and 48 rows a beat is row 691104, inside both bounds. The
  // instrumental is just 30 s long, so a head past its end is still kept.
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[7199000, 0, 0]]}]"));
  ASSERT_EQ(heads(s.get()).size(), 1u);
  EXPECT_EQ(heads(s.get())[0]->row, 7199 * 2 * 48);
  EXPECT_EQ(s->noteRows->get(0).asArray()->items.size(), size_t(7199 * 2 * 48 + 1));
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

TEST_F(SongGenerationTest, HoldPiecesStopAtTheMostNotesASongPlays) {
  // At 15000 BPM a step is a millisecond: two holds through a 30-second
  // instrumental would be 60,000 pieces.
  const std::string notes = "[0, 0, 40000], [10, 1, 40000], [29000, 2, 0]";
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [" + notes + "]}]", "", 15000), 30);
  // The limit covers heads and pieces together, and the list stops exactly on it.
  EXPECT_EQ(s->unspawnNotes->items.size(), tempra::data::Song::MAX_NOTES);
  size_t named = 0;
  for (const std::string& w : warnings)
    named += w.find("more notes than the game plays in one song (50000, hold pieces counted)") != std::string::npos;
  EXPECT_EQ(named, 1u) << ::testing::PrintToString(warnings);
}

TEST_F(SongGenerationTest, TheSpeedSetterIgnoresWhatCannotScroll) {
  auto s = state();
  // Zero, negative, NaN and infinite speeds each leave a warning and change nothing: the speed
  // stays 1 and the kill offset 350.
  for (double bad : std::vector<double>{0.0, -1.0, NAN, INFINITY}) s->set_songSpeed(bad);
  EXPECT_EQ(s->songSpeed, 1);
  EXPECT_EQ(s->noteKillOffset, 350);
  EXPECT_EQ(warnings.size(), 4u);
}

// ---- note skins ----

class NoteSkinningTest : public playstate_test::PlayStateTest {};

TEST_F(NoteSkinningTest, AnEmptyMissingOrNullSkinLoadsTheDefault) {
  write("assets/shared/noteskins/default.json", "{\"globalSkin\": \"DEFAULT_GLOBAL\"}");
  for (const char* skin : {", \"arrowSkin\": \"\"", "", ", \"arrowSkin\": \"null\""}) {
    // The loaded skin is static, so it is cleared to keep one round's skin out of the next.
    PlayState::noteSkin = nullptr;
    chart(song("[]", skin), 0);
    state()->initNoteSkinning();
    EXPECT_EQ(PlayState::arrowSkin, "DEFAULT_GLOBAL") << skin;
  }
}

TEST_F(NoteSkinningTest, QuantsLoadTheQuantVariantWhenTheSkinHasOne) {
  write("assets/shared/noteskins/bars.json", "{\"hasQuants\": true, \"globalSkin\": \"BARS\"}");
  write("assets/shared/noteskins/QUANTbars.json", "{\"globalSkin\": \"QUANT_BARS\"}");
  chart(song("[]", ", \"arrowSkin\": \"bars\""), 0);
  // The variant is found by putting QUANT before the skin's name, and the plain skin announces it
  // with hasQuants. Going back to Vanilla on the same chart must return to the plain file.
  ClientPrefs::noteSkin = "Quants";
  state()->initNoteSkinning();
  EXPECT_EQ(PlayState::arrowSkin, "QUANT_BARS");
  ClientPrefs::noteSkin = "Vanilla";
  state()->initNoteSkinning();
  EXPECT_EQ(PlayState::arrowSkin, "BARS");
}

TEST_F(NoteSkinningTest, EveryFieldGetsASkinName) {
  write("assets/shared/noteskins/default.json",
        "{\"playerSkin\": \"P\", \"opponentSkin\": \"O\", \"extraSkin\": \"E\"}");
  // There are two names at the least, even when the chart asks for one field or gives no count.
  // Fields past the second take the extra skin, so four fields give P, O, E, E.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {"P", "O"}}, {", \"lanes\": 1", {"P", "O"}}, {", \"lanes\": 2", {"P", "O"}},
      {", \"lanes\": 4", {"P", "O", "E", "E"}}};
  for (const auto& [lanes, expected] : cases) {
    chart(song("[]", lanes), 0);
    state()->initNoteSkinning();
    std::vector<std::string> names;
    for (const Dynamic& d : NoteSkinHelper::arrowSkins->items) names.push_back(d.toString());
    EXPECT_EQ(names, expected) << lanes;
  }
}

TEST_F(NoteSkinningTest, ASkinWithoutAFileKeepsThePreviousSongsAndOffsetsComeFromTheSkin) {
  // noteAnimations has one entry per lane, and this skin lists just the first. The point list
  // still gets four entries, one for each key, and the strum offsets are not touched by note
  // offsets.
  write("assets/shared/noteskins/first.json",
        "{\"globalSkin\": \"FIRST\", \"noteAnimations\": [[{\"anim\": \"a\", \"xmlName\": \"b\", \"offsets\": "
        "[3, 4]}]]}");
  chart(song("[]", ", \"arrowSkin\": \"first\""), 0);
  auto s = state();
  s->initNoteSkinning();
  ASSERT_EQ(s->script_NOTEOffsets->items.size(), 4u);
  auto* lane0 = s->script_NOTEOffsets->items[0].as<flixel::math::FlxBasePoint>();
  auto* lane3 = s->script_NOTEOffsets->items[3].as<flixel::math::FlxBasePoint>();
  EXPECT_EQ(lane0->x, 3);
  EXPECT_EQ(lane0->y, 4);
  EXPECT_EQ(lane3->x, 0) << "a lane the skin does not list stays at (0, 0)";
  EXPECT_EQ(s->script_STRUMOffsets->items[0].as<flixel::math::FlxBasePoint>()->x, 0);
  // The order matters: "first" has to be loaded by an earlier state, because a skin without a file
  // leaves the static arrowSkin as it was.
  chart(song("[]", ", \"arrowSkin\": \"gone\""), 0);
  state()->initNoteSkinning();
  EXPECT_EQ(PlayState::arrowSkin, "FIRST");
  chart(song("[]", ", \"arrowSkin\": \"../../first\""), 0);
  state()->initNoteSkinning();
  EXPECT_EQ(PlayState::arrowSkin, "FIRST") << "a refused name counts as missing";
}

// ---- chart events ----

class ChartEventsTest : public SongGenerationTest {
 protected:
  // The events file is written before generation, since that is when it is read. Without file
  // events nothing is written and the chart's own events stand alone.
  Ref<PlayState> withEvents(const std::string& chartEvents, const std::string& fileEvents = "") {
    if (!fileEvents.empty())
      write("assets/songs/test-song/events.json", "{\"song\": {\"song\": \"events\", \"bpm\": 120, \"notes\": [], "
                                                   "\"events\": " + fileEvents + "}}");
    return generate(song("[]", ", \"events\": " + chartEvents));
  }
  // Gives each event as name@time, with the time as stored after offsets, so one comparison covers
  // names, times and order.
  std::vector<std::string> names(PlayState* s) {
    std::vector<std::string> out;
    for (const Dynamic& r : s->eventNotes->items)
      out.push_back(r.asAnon()->get(runtime::Symbol("event")).toString() + "@" +
                    r.asAnon()->get(runtime::Symbol("strumTime")).toString());
    return out;
  }
};

TEST_F(ChartEventsTest, FileEventsComeFirstAndFireWhenTheirTimeComes) {
  ClientPrefs::noteOffset = 20;
  Conductor::songPosition = -1000;
  // The offset of 20 moves 500 to 520 and 1000 to 1020. The list goes by time, so the chart's
  // event stands first here, and the two events of one entry keep their order.
  auto s = withEvents("[[500, [[\"Chart Event\", \"\", \"\"]]]]",
                      "[[1000, [[\"Hey!\", \"a\", \"b\"], [\"Camera Zoom\", 1, 2]]]]");
  EXPECT_EQ(names(s.get()), (std::vector<std::string>{"Chart Event@520", "Hey!@1020", "Camera Zoom@1020"}));
  auto listener = host("listener");
  // The listener joins after generation, so the log holds calls from firing alone.
  s->funkyScripts->items.emplace_back(listener);
  // At 1019 just the event at 520 is due. An event fires once the position reaches its time, so
  // 1020 releases the other two.
  Conductor::songPosition = 1019;
  s->checkEventNote();
  EXPECT_EQ(s->eventNotes->items.size(), 2u);
  EXPECT_EQ(log.size(), 1u);
  Conductor::songPosition = 1020;
  s->checkEventNote();
  EXPECT_TRUE(s->eventNotes->items.empty());
  EXPECT_EQ(log.size(), 3u) << "both events of the entry fire in the same frame";
}

TEST_F(ChartEventsTest, EventScriptsVetoMoveAndHearTheirEvents) {
  write("assets/shared/custom_events/Vetoed.hx", "function shouldPush(e) { return 1; }");
  chart(song("[]", ", \"events\": [[100, [[\"Vetoed\", \"\", \"\"]]], [10000, [[\"Kill Henchmen\", \"\", \"\"]]]]"));
  auto s = state();
  auto vetoing = host("Vetoed", "lua");
  vetoing->results["shouldPush"] = Globals::Function_Stop;
  // The host must be registered before generateSong, which asks it whether to push the event. That
  // is why this test does not use withEvents.
  s->eventScripts->set(Dynamic("Vetoed"), Dynamic(vetoing));
  auto early = host("early");
  early->results["eventEarlyTrigger"] = Dynamic(500);
  s->initNoteSkinning();
  s->generateSong();
  // Kill Henchmen is stored 280 ms early, at 10000 - 280 = 9720. The vetoed event is not in the
  // list at all.
  EXPECT_EQ(names(s.get()), (std::vector<std::string>{"Kill Henchmen@9720"}));
  EXPECT_EQ(vetoing->lastArgs, "[,]") << "a Lua event script hears the two values";
  s->funkyScripts->items.emplace_back(early);
  auto record = s->eventNotes->items[0];
  // A script's answer to eventEarlyTrigger replaces the built-in 280.
  EXPECT_EQ(s->eventNoteEarlyTrigger(record), 500);
}

TEST_F(ChartEventsTest, ScrollVelocityEventsAddChanges) {
  struct Case {
    const char* event;
    const char* value;
    double speed;
  };
  // Mult SV takes its value as the speed, and text that is no number counts as 1. Constant SV
  // divides the song speed by its value: 3 / 2 = 1.5, with 0 treated as 1, giving 3.
  const Case cases[] = {{"Mult SV", "2", 2}, {"Mult SV", "x", 1}, {"Constant SV", "2", 1.5}, {"Constant SV", "0", 3}};
  ClientPrefs::gameplaySettings->set(Dynamic("scrolltype"), Dynamic("constant"));
  ClientPrefs::gameplaySettings->set(Dynamic("scrollspeed"), Dynamic(3));
  for (const Case& c : cases) {
    auto s = withEvents(std::string("[[4000, [[\"") + c.event + "\", \"" + c.value + "\", \"\"]]]]");
    // Entry 0 is the starting speed, so the event's change is entry 1. Its position is 0.45 for
    // each millisecond: 4000 ms gives 1800 when the offset is 0.
    ASSERT_EQ(s->speedChanges->items.size(), 2u) << c.event << c.value;
    auto* change = s->speedChanges->items[1].as<SpeedEvent>();
    EXPECT_DOUBLE_EQ(change->speed, c.speed) << c.event << c.value;
    EXPECT_NEAR(change->position, (4000 + ClientPrefs::noteOffset) * 0.45, 1e-9);
    EXPECT_EQ(change->startTime, 4000 + ClientPrefs::noteOffset);
  }
}

TEST_F(ChartEventsTest, EventsWithATimeThatIsNotANumberAreDropped) {
  // Text and a number too large to hold are both dropped with their events, leaving the one at
  // 300.
  auto s = withEvents("[[\"soon\", [[\"Hey!\", \"\", \"\"]]], [1e400, [[\"Hey!\", \"\", \"\"]]], "
                      "[300, [[\"Hey!\", \"\", \"\"]]]]");
  EXPECT_EQ(s->eventNotes->items.size(), 1u);
}

TEST_F(ChartEventsTest, ChangeCharacterNamesItsSlotTheWayItsFiringDoes) {
  // Exactly as written: a capital letter makes it no name, so a number.
  const std::pair<const char*, int> cases[] = {{"gf", 2}, {"girlfriend", 2}, {"Girlfriend", 0}, {"dad", 1},
                                               {"Dad", 0}, {"opponent", 1},  {"0", 0},          {"1", 1},
                                               {"2", 2},  {"bf", 0}};
  // Names for slots 1 and 2 match exactly, and other text is read as a number. "bf" is not a
  // number either, but ends up at 0 like "Dad".
  for (const auto& [value, slot] : cases) EXPECT_EQ(PlayState::characterSlot(value), slot) << value;
}

TEST_F(ChartEventsTest, ClearingBeforeATimeKeepsNotesFarEnoughAhead) {
  auto s = generate(song("[{\"mustHitSection\": true, \"sectionNotes\": [[1349, 0, 0], [1351, 1, 0]]}]"));
  // Notes survive if they lie more than 350 ms past the given time. Clearing before 1000 removes
  // 1349 and keeps 1351.
  s->clearNotesBefore(1000 - ClientPrefs::noteOffset);
  auto left = heads(s.get());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->noteData, 1);
}

}  // namespace
