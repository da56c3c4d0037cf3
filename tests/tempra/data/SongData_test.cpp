/*
 * Tests the data behind a song: the Conductor's tempo arithmetic, the conversion of older charts,
 * and the loading of charts, stages, weeks and credits from files. The clock tests build a tempo
 * map from a small chart and then look up times, beats and steps in it. The file tests write small
 * JSON files under assets and content and check which one wins and what is filled in. Much of the
 * state involved is static, such as the tempo map, the week list, PlayState's fields and the
 * separator, so tests reset what they change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tempra/Paths.h"

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/Song.h"
#include "tempra/data/StageData.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::Conductor;
using tempra::data::Song;
using tempra::data::StageData;
using tempra::data::WeekData;

// Reads one field of a parsed record. The value passed in has to be a record, since the result of
// asAnon() is used straight away.
Dynamic member(const Dynamic& record, const char* name) { return record.asAnon()->get(Symbol(name)); }

// Starts a test at 100 BPM, which is 600 ms a beat and 150 ms a step, with no tempo changes. The
// same reset runs afterwards because tempo and map are static and would reach later tests.
struct ClockTest : ::testing::Test {
  void SetUp() override {
    Conductor::set_bpm(100);
    Conductor::bpmChangeMap = runtime::makeArray();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(ClockTest, ConversionsAtOneTempo) {
  // 1500 ms are 10 steps of 150 ms, and a step is 12 rows, which makes 120. A beat therefore has
  // 48 rows.
  EXPECT_EQ(Conductor::secsToRow(1500), 120);
  EXPECT_DOUBLE_EQ(Conductor::beatToSeconds(2), 1200);
  // The time is cut to whole milliseconds before the division, so 200.5 counts as 200. That is
  // 1.33 steps or a third of a beat, which makes the rounded beat 0.
  EXPECT_DOUBLE_EQ(Conductor::getStepRounded(200.5), 200.0 / 150);
  EXPECT_EQ(Conductor::getBeatRounded(200.5), 0);
  EXPECT_EQ(Conductor::beatToRow(1), 48);
  // -1/96 of a beat is -0.5 rows. Halves round toward the higher number and give 0, where
  // std::round would give -1.
  EXPECT_EQ(Conductor::beatToRow(-1.0 / 96), 0) << "halves go up";
  EXPECT_DOUBLE_EQ(Conductor::rowToBeat(24), 0.5);
  Conductor::set_bpm(120);
  // 60000 / 120 gives 500 ms a beat, and a step is a quarter of that.
  EXPECT_DOUBLE_EQ(Conductor::crotchet, 500);
  EXPECT_DOUBLE_EQ(Conductor::stepCrotchet, 125);
}

TEST_F(ClockTest, TempoMapFromSections) {
  Dynamic chart = runtime::json::parse(
      R"({"bpm": 100, "notes": [{"sectionBeats": 4}, {"sectionBeats": 4, "changeBPM": true, "bpm": 100},
          {"sectionBeats": 2, "changeBPM": true, "bpm": 200}, {"changeBPM": true, "bpm": 0},
          {"changeBPM": true}, {"changeBPM": true, "bpm": 1e-300}, {"changeBPM": true, "bpm": 0.5}]})");
  Conductor::mapBPMChanges(chart);
  // The two sections before the real change last 8 beats, or 32 steps of 150 ms, so it falls at
  // step 32 and 4800 ms. At 200 BPM a step then takes 60000 / 200 / 4 = 75 ms.
  ASSERT_EQ(Conductor::bpmChangeMap->items.size(), 1u) << "same tempo, missing tempo and below 1 add none";
  Dynamic c = Conductor::bpmChangeMap->items[0];
  EXPECT_EQ(member(c, "stepTime").asInt(), 32);
  EXPECT_DOUBLE_EQ(member(c, "songTime").asFloat(), 4800);
  EXPECT_DOUBLE_EQ(member(c, "bpm").asFloat(), 200);
  EXPECT_DOUBLE_EQ(member(c, "stepCrotchet").asFloat(), 75);
  EXPECT_DOUBLE_EQ(Conductor::get_bpm(), 100) << "the map leaves the tempo alone";
  // A change counts from its exact start time: 4800 already gives 200 BPM, 4799.9 still gives 100.
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromSeconds(4800), "bpm").asFloat(), 200);
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromSeconds(4799.9), "bpm").asFloat(), 100);
  // A section index outside the chart gives the usual four beats.
  EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(chart, 99), 4);
  Dynamic odd = runtime::json::parse(R"({"notes": [{"sectionBeats": 2.5}, {"sectionBeats": 2.375}]})");
  Conductor::mapBPMChanges(odd);
  EXPECT_EQ(std::lround(Conductor::getSectionBeats(odd, 0) * 4), 10);
}

// Three sections of four beats at 100, 200 and 150 BPM: changes at
// {step 16, 2400 ms} and {step 32, 3600 ms}; before them the current tempo
// (100 BPM, 150 ms a step) holds from 0.
TEST_F(ClockTest, LookUpsBeforeOnAndBetweenChanges) {
  Conductor::mapBPMChanges(runtime::json::parse(
      R"({"bpm": 100, "notes": [{"sectionBeats": 4}, {"sectionBeats": 4, "changeBPM": true, "bpm": 200},
          {"sectionBeats": 4, "changeBPM": true, "bpm": 150}]})"));
  ASSERT_EQ(Conductor::bpmChangeMap->items.size(), 2u);
  struct Case {
    const char* name;
    double time, step;
  } byTime[] = {
      {"negative", -300, -2},       {"at zero", 0, 0},          {"before the first", 2399, 2399.0 / 150},
      {"on the first", 2400, 16},   {"between", 3000, 24},      {"on the last", 3600, 32},
      {"past the last", 5600, 52},  {"far past", 1.0e9, 32 + (1.0e9 - 3600) / 100},
  };
  // A look-up takes the last change that has begun and counts on from there. At 3000 ms that is 16
  // + (3000 - 2400) / 75 = 24 steps, and at 5600 ms it is 32 + (5600 - 3600) / 100 = 52. Beats are
  // a quarter of the steps and rows twelve times as many, so one expected number covers all three
  // functions.
  for (const Case& c : byTime) {
    EXPECT_DOUBLE_EQ(Conductor::getStep(c.time), c.step) << c.name;
    EXPECT_DOUBLE_EQ(Conductor::getBeat(c.time), c.step / 4) << c.name;
    EXPECT_EQ(Conductor::secsToRow(c.time), std::lround(c.step * 12)) << c.name;
  }
  // NaN compares false with any start time, yet it must come out as NaN and not as some valid
  // step.
  EXPECT_TRUE(std::isnan(Conductor::getStep(std::nan(""))));
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromSeconds(2400), "bpm").asFloat(), 200);
  // Compares pointers: the look-up returns the map's own object and not a copy of it.
  EXPECT_EQ(Conductor::getBPMFromSeconds(3600).asAnon(), Conductor::bpmChangeMap->items[1].asAnon())
      << "the map's own record";
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromSeconds(-1), "bpm").asFloat(), 100);
  struct ByBeat {
    double beat, ms;
  } byBeat[] = {{-1, -600}, {0, 0}, {4, 2400}, {6, 3000}, {8, 3600}, {13, 5600}};
  // The same map read the other way. Beat 6 is step 24, eight steps past the first change, so 2400
  // + 8 * 75 = 3000 ms.
  for (const ByBeat& c : byBeat) EXPECT_DOUBLE_EQ(Conductor::beatToSeconds(c.beat), c.ms) << "beat " << c.beat;
  // By step the limit is inclusive too: 31.9 is still at 200 BPM, 32 is already at 150.
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromStep(31.9), "bpm").asFloat(), 200);
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromStep(32), "bpm").asFloat(), 150);
}

// A map out of order (a section of negative length) or changed by a script
// still gives the last change in map order that has begun.
TEST_F(ClockTest, LookUpsInMapsOutOfOrderOrChangedByScripts) {
  Conductor::mapBPMChanges(runtime::json::parse(
      R"({"bpm": 100, "notes": [{"sectionBeats": 4}, {"sectionBeats": -8, "changeBPM": true, "bpm": 200},
          {"sectionBeats": 4, "changeBPM": true, "bpm": 150}]})"));
  // The second section lasts -8 beats, so the position moves from step 16 and 2400 ms back by 32
  // steps of 75 ms, to step -16 and 0 ms. The second entry thus starts earlier than the first, and
  // a search that relies on sorted times would go wrong.
  ASSERT_EQ(Conductor::bpmChangeMap->items.size(), 2u) << "changes at 2400 ms and at 0 ms, in that order";
  EXPECT_DOUBLE_EQ(Conductor::getStep(1000), -16 + 1000.0 / 100);
  // Both changes have begun at 3000 ms, and the one later in the map counts although its start
  // time is smaller. At -150 ms neither has begun, so the base tempo gives -150 / 150 = -1.
  EXPECT_DOUBLE_EQ(Conductor::getStep(3000), -16 + 3000.0 / 100) << "the later entry wins";
  EXPECT_DOUBLE_EQ(Conductor::getStep(-150), -1);

  // Scripts can push to the map directly, so a look-up has to notice the new entry without another
  // mapBPMChanges call.
  Conductor::bpmChangeMap->push(runtime::json::parse(R"({"stepTime": 40, "songTime": 4400, "bpm": 300, "stepCrotchet": 50})"));
  EXPECT_DOUBLE_EQ(Conductor::getStep(5000), 40 + 600.0 / 50) << "a change a script adds";

  // A map as a script might leave it: a number, a record without songTime, and one usable entry.
  // At 850 ms only the last can be used, which gives 4 + (850 - 600) / 125 = 6.
  Conductor::bpmChangeMap = runtime::makeArray({Dynamic(7), runtime::json::parse(R"({"stepTime": 8, "bpm": 50})"),
                                               runtime::json::parse(R"({"stepTime": 4, "songTime": 600, "bpm": 120, "stepCrotchet": 125})")});
  EXPECT_DOUBLE_EQ(Conductor::getStep(850), 6) << "entries without a start time are passed over";
  // Step 9 lies past the starts at 8 and at 4. The entry at 4 stands later in the map, so its 120
  // BPM is the answer.
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromStep(9), "bpm").asFloat(), 120) << "the last begun in map order";
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromStep(5), "bpm").asFloat(), 120);
  EXPECT_DOUBLE_EQ(member(Conductor::getBPMFromStep(3), "bpm").asFloat(), 100);
}

// In the older layout, events sit among a section's notes with lane -1. Conversion moves them to
// "events" as a time with a list of name and two values, and two events at the same time stay
// separate. It copies player3 to gfVersion and leaves player3 behind as null. Sections that are no
// record, or whose sectionNotes is no list, must pass through unchanged, and so must unknown
// fields.
TEST(ChartConversion, OlderLayoutIsBroughtUpToDate) {
  Dynamic chart = Song::parseJSONshit(
      R"({"song": {"player3": "P", "keys": 0, "extra": {"x": 1}, "validScore": false, "notes": [
          {"sectionNotes": [[1000, -1, "N", "A", "B"], [1000, -1, "M", "C", "D"], [1000, 2, 0]]}, 7, {"sectionNotes": 3}]}})");
  Song::onLoadJson(chart);
  EXPECT_TRUE(member(chart, "validScore").asBool());
  EXPECT_EQ(member(chart, "gfVersion").toString(), "P");
  EXPECT_TRUE(chart.asAnon()->has(Symbol("player3")));
  EXPECT_TRUE(member(chart, "player3").isNull());
  EXPECT_EQ(member(chart, "keys").asInt(), 0);
  EXPECT_EQ(member(chart, "lanes").asInt(), 2);
  EXPECT_EQ(runtime::json::stringify(member(chart, "events")),
            R"([[1000,[["N","A","B"]]],[1000,[["M","C","D"]]]])");
  EXPECT_EQ(runtime::json::stringify(member(chart, "notes")),
            R"([{"sectionNotes":[[1000,2,0]]},7,{"sectionNotes":3}])");
  EXPECT_EQ(runtime::json::stringify(member(chart, "extra")), R"({"x":1})");

  // A chart that already has "events" counts as converted, even when the list is empty, so its -1
  // entry stays among the notes.
  Dynamic kept = Song::parseJSONshit(R"({"song": {"events": [], "notes": [{"sectionNotes": [[1, -1, "N"]]}]}})");
  Song::onLoadJson(kept);
  EXPECT_EQ(runtime::json::stringify(member(kept, "notes")), R"([{"sectionNotes":[[1,-1,"N"]]}])");
  EXPECT_THROW(Song::parseJSONshit(R"({"other": 1})"), runtime::Error);
}

TEST(ChartConversion, ManyOlderLayoutEventsLeaveTheirSectionInOnePassInTheirOrder) {
  // 100,000 events among 100,000 notes: taken out one at a time, the
  // conversion would move the section's rest for each.
  std::string entries;
  // Notes and events alternate, so half of the 200,000 entries have to leave from positions spread
  // over the whole list.
  for (int i = 0; i < 100000; ++i)
    entries += (i ? ", " : "") + std::string("[") + std::to_string(i) + ", 1, 0], [" + std::to_string(i) +
               R"(, -1, "E", ")" + std::to_string(i) + R"(", ""])";
  Dynamic chart = Song::parseJSONshit(R"({"song": {"notes": [{"sectionNotes": [)" + entries + "]}]}}");
  Song::onLoadJson(chart);
  runtime::Array* events = member(chart, "events").asArray();
  ASSERT_EQ(events->items.size(), 100000u);
  EXPECT_EQ(runtime::json::stringify(events->items.back()), R"([99999,[["E","99999",""]]])");
  runtime::Array* notes =
      member(member(chart, "notes").asArray()->items[0], "sectionNotes").asArray();
  ASSERT_EQ(notes->items.size(), 100000u);
  // The second remaining note carries time 1, which shows that the notes closed up in their order
  // after the events left.
  EXPECT_EQ(runtime::json::stringify(notes->items[1]), "[1,1,0]");
}

class ChartFiles : public game_test::ContentRootTest {};

TEST_F(ChartFiles, LoaderFindsCutsAndReports) {
  // The text after the last brace must be cut off before parsing. The name "My Song" is turned
  // into "my-song" to find the folder and the file.
  write("assets/shared/songs/my-song/my-song.json", R"({"song": {"song": "My Song", "bpm": 150}})" "\n\nword");
  Dynamic chart = Song::loadFromJson("My Song", std::string("My Song"));
  EXPECT_DOUBLE_EQ(member(chart, "bpm").asFloat(), 150);
  EXPECT_EQ(StageData::forceNextDirectory, std::string("")) << "the stage \"stage\" has no file";
  // The same chart under content comes before the one in assets, hence 90 and not 150. Loading a
  // chart also sets forceNextDirectory from its stage file, here "week2".
  write("content/songs/my-song/my-song.json", R"({"song": {"bpm": 90, "stage": "park"}})");
  write("assets/shared/stages/park.json", R"({"directory": "week2"})");
  EXPECT_DOUBLE_EQ(member(Song::loadFromJson("my-song", std::string("my-song")), "bpm").asFloat(), 90);
  EXPECT_EQ(StageData::forceNextDirectory, std::string("week2"));
  write("content/songs/my-song/events.json", R"({"song": {"events": []}})");
  StageData::forceNextDirectory = std::string("kept");
  // Loading a file named "events" must not touch the stage directory, because it goes with a song
  // whose own chart has set it.
  Song::loadFromJson("events", std::string("my-song"));
  EXPECT_EQ(StageData::forceNextDirectory, std::string("kept"));

  write("content/songs/bad/bad.json", "no brace here");
  write("content/songs/bad/worse.json", "{\"song\": }");
  // Three ways to fail: no brace to cut at, invalid JSON and no file. In all of them the error has
  // to name the path, so that a modder can find the file.
  for (const char* name : {"bad", "worse", "missing"}) {
    try {
      Song::loadFromJson(name, std::string("bad"));
      ADD_FAILURE() << name;
    } catch (const runtime::Error& e) {
      EXPECT_NE(e.value().toString().find("songs/bad/"), std::string::npos) << e.value().toString();
    }
  }
  EXPECT_THROW(Song::loadFromJson("x", std::string("only-base"), true), runtime::Error);
  // Names that would climb out of the songs folder are refused with an error.
  EXPECT_THROW(Song::loadFromJson("..", std::string("..")), runtime::Error);
}

TEST_F(ChartFiles, StageDefaultsAndCompletion) {
  EXPECT_TRUE(StageData::getStageFile("none").isNull());
  Dynamic d = StageData::generateDefault();
  EXPECT_EQ(runtime::json::stringify(member(d, "boyfriend")), "[500,100]");
  EXPECT_DOUBLE_EQ(member(d, "defaultZoom").asFloat(), 0.8);
  write("assets/shared/stages/s.json", R"({"directory": "base"})");
  write("content/stages/s.json", R"({"opponent": [1, 2]})");
  // The two files are not merged: the content one replaces the other whole, so "directory" is
  // null. Fields missing from the chosen file come from the defaults, as girlfriend's [0,100]
  // shows.
  Dynamic s = StageData::getStageFile("s");
  EXPECT_TRUE(member(s, "directory").isNull()) << "the mod's file wins";
  EXPECT_EQ(runtime::json::stringify(member(s, "opponent")), "[1,2]");
  EXPECT_EQ(runtime::json::stringify(member(s, "girlfriend")), "[0,100]");
}

TEST_F(ChartFiles, WeekList) {
  write("assets/shared/weeks/weekList.txt", "b\na\n");
  write("assets/shared/weeks/a.json", R"({"storyName": "A"})");
  write("assets/shared/weeks/b.json", R"({"hideStoryMode": true})");
  write("content/M/weeks/a.json", R"({"storyName": "mod"})");
  write("content/M/weeks/c.json", R"({"storyName": "C"})");
  write("content/M/weeks/weekList.txt", "c");
  write("content/N/weeks/broken.json", "{nope");
  write("modsList.txt", "M|1\nN|1");
  // Base weeks come first in the order of weekList.txt, followed by those the enabled mods add. A
  // mod cannot replace a base week of the same name, so "a" keeps its own story name and an empty
  // folder. The broken file in N is passed over without stopping the rest.
  WeekData::reloadWeekFiles(false);
  EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"b", "a", "c"}));
  auto a = runtime::Ref<WeekData>(WeekData::weeksLoaded->get(Dynamic("a")).as<WeekData>());
  EXPECT_EQ(a->storyName, std::string("A"));
  EXPECT_EQ(a->folder, "");
  EXPECT_EQ(WeekData::weeksLoaded->get(Dynamic("c")).as<WeekData>()->folder, "M");
  // The story menu sets the mode before it asks; weeks a folder lists are
  // filtered by the mode, the base list by the argument.
  tempra::states::PlayState::isStoryMode = true;
  WeekData::reloadWeekFiles(true);
  tempra::states::PlayState::isStoryMode = false;
  // In story mode "b" drops out because of its hideStoryMode flag.
  EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"a", "c"}));
  // A line holds a folder name and 1 or 0 for enabled. The first enabled one is taken, so A is
  // skipped; a name leading outside the content folder is not accepted even when enabled, which
  // leaves the directory empty.
  write("modsList.txt", "A|0\nB|1");
  WeekData::loadTheFirstEnabledMod();
  EXPECT_EQ(tempra::Paths::currentModDirectory, "B");
  write("modsList.txt", "../x|1");
  WeekData::loadTheFirstEnabledMod();
  EXPECT_EQ(tempra::Paths::currentModDirectory, "");
  tempra::states::PlayState::storyWeek = 99;
  // Week 99 lies outside the list of two, so there is no file name to return.
  EXPECT_FALSE(WeekData::getWeekFileName());
  tempra::states::PlayState::storyWeek = 0;
}

TEST_F(ChartFiles, TracesOfNewSectionsAndTempoMaps) {
  EXPECT_EQ(Conductor::MAX_NOTE_ROW, 1073741824);
  EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 10.0 / 60 * 1000);
  runtime::make<tempra::data::Section>();
  runtime::make<tempra::data::Section>(2.5);
  const double bpm = Conductor::get_bpm();
  Conductor::mapBPMChanges(runtime::json::parse(R"({"bpm": 100, "notes": [{}, {"changeBPM": true, "bpm": 150}]})"));
  // Exactly three lines: one for each new section, where the default length is 4 beats, and one
  // for the finished tempo map.
  ASSERT_EQ(traces.size(), 3u);
  EXPECT_EQ(traces[0], "test created section: 4");
  EXPECT_EQ(traces[1], "test created section: 2.5");
  // rfind with position 0 can match only at the start, so this checks the prefix of the line.
  EXPECT_EQ(traces[2].rfind("new BPM map BUDDY [", 0), 0u) << traces[2];
  EXPECT_NE(traces[2].find("150"), std::string::npos) << traces[2];
  EXPECT_DOUBLE_EQ(Conductor::get_bpm(), bpm);
  // This fixture does not reset the Conductor, so the map is emptied by hand for the tests that
  // follow.
  Conductor::bpmChangeMap = runtime::makeArray();
}

TEST_F(ChartFiles, CreditsJoinTheNamesOfEachRole) {
  using tempra::data::Metadata;
  write("content/songs/my-song/meta.json",
        R"({"composers": ["A", "B"], "coders": ["C"], "charters": "D", "artists": ["E", 5], "populate": ["x"]})");
  // An expected credit without a value means the field must stay empty. A row without composers
  // stands for a file that does not exist, where no Metadata comes back at all.
  struct Case {
    const char* path;
    std::optional<std::string> composers, charters, artists, coders;
  } cases[] = {
      {"songs/my-song/meta", "A, B", std::nullopt, std::nullopt, "C"},
      {"songs/none/meta", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    runtime::Ref<Metadata> meta = Metadata::getDirect(c.path);
    if (!c.composers) {
      EXPECT_FALSE(meta) << c.path;
      continue;
    }
    ASSERT_TRUE(meta) << c.path;
    EXPECT_EQ(meta->composers, c.composers);
    EXPECT_EQ(meta->charters, c.charters) << "a text, not a list";
    EXPECT_EQ(meta->artists, c.artists) << "a list that is not all text";
    EXPECT_EQ(meta->coders, c.coders);
  }
  Metadata::seperator = ";";
  // join adds a space after the separator and seperate takes it off again, so the names survive
  // the round trip.
  EXPECT_EQ(Metadata::join({"A", "B"}), "A; B");
  EXPECT_EQ(Metadata::seperate("A; B"), (std::vector<std::string>{"A", "B"}));
  Metadata::seperator = ",";

  // The song in play names its own credits by its folder.
  auto previous = tempra::states::PlayState::SONG;
  // The folder "my-song" is derived from the song's name. A chart without a name has no folder to
  // look in and gives no credits.
  tempra::states::PlayState::SONG = runtime::json::parse(R"({"song": "My Song"})");
  runtime::Ref<Metadata> current = Metadata::getSong();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->composers, std::optional<std::string>("A, B"));
  tempra::states::PlayState::SONG = runtime::json::parse("{}");
  EXPECT_FALSE(Metadata::getSong());
  tempra::states::PlayState::SONG = previous;
}

}  // namespace
