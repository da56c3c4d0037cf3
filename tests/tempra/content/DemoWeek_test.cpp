// The week a new player finds on the first start, as the menus and the
// gameplay read it: listed in both modes, its charts on the beats the
// music was rendered on, each song's files found by the game's own
// lookups, each voice singing its side's notes, and the demo song's vocals
// keeping time with its instrumental for a minute of real playback.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/audio/SoundData.h"
#include "platform/system/Clock.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/content/BuildContent.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/PlayState.h"

namespace {

using namespace content_test;
using runtime::Dynamic;
using tempra::Paths;
using tempra::data::Conductor;
using tempra::data::Song;
using tempra::data::WeekData;
using tempra::states::PlayState;

// Runs a bundled week through the week, chart, path, metadata and sound code, then compares the
// results with the synthesiser's beat lists and the decoded audio. Song names and folders come
// from weekSongs(), which reloads the week list for freeplay, and most of the tests start from it.
// Tempo lives in static Conductor state, so a chart's bpm and tempo changes have to be loaded
// before a beat is turned into a time. The fixture puts that state and the current song back after
// each test, because the tests overwrite both.
struct WeekSong {
  std::string name, folder;
};

// Gives a null value when `list` is not an array, so nested lookups into malformed content end in
// a failed expectation instead of a null dereference.
Dynamic at(const Dynamic& list, int i) { return list.asArray() ? list.asArray()->get(i) : Dynamic(); }
// The -1 keeps "not an array" apart from an empty array, and a loop bounded by it runs zero times.
int lengthOf(const Dynamic& list) { return list.asArray() ? list.asArray()->get_length() : -1; }

class DemoWeekTest : public BuildContentTest {
 protected:
  void SetUp() override {
    BuildContentTest::SetUp();
    savedSong_ = PlayState::SONG;
    savedBpm_ = Conductor::get_bpm();
  }
  // The tempo map is emptied rather than restored, so a later test starts without the tempo
  // changes of the last chart mapped here. The base class tears down last, after the statics are
  // back in place.
  void TearDown() override {
    PlayState::SONG = savedSong_;
    PlayState::isStoryMode = false;
    Conductor::set_bpm(savedBpm_);
    Conductor::bpmChangeMap = runtime::makeArray();
    BuildContentTest::TearDown();
  }

  // The week's songs, read as freeplay reads them.
  static std::vector<WeekSong> weekSongs() {
    WeekData::reloadWeekFiles(false);
    std::vector<WeekSong> out;
    Dynamic week = WeekData::weeksLoaded->get(Dynamic("week1"));
    // A missing week gives an empty list. Callers that need the songs check the count themselves.
    if (!week.as<WeekData>()) return out;
    Dynamic songs = week.as<WeekData>()->songs;
    for (int i = 0; i < lengthOf(songs); ++i) {
      // A song entry is an array with the display name at index 0. The folder is derived from that
      // name, not stored beside it.
      std::string name = at(at(songs, i), 0).toString();
      out.push_back({name, Paths::formatToSongPath(name)});
    }
    return out;
  }

  // The instrumental's beat times as the synthesiser rendered them.
  static const SoundEntry& instEntry(const WeekSong& song) {
    const SoundEntry* e = sound("assets/songs/" + song.folder + "/Inst.ogg");
    // The function returns a reference, so it has no value for "not found"; the exception makes
    // the running test fail and names the song.
    if (!e) throw std::runtime_error("no instrumental generated for " + song.name);
    return *e;
  }

  // The time of fractional beat `beat` on the synthesiser's beat list.
  static double synthTime(const std::vector<double>& beats, double beat) {
    // Interpolates linearly inside one beat. With beats at 0, 500 and 1000 ms, beat 1.25 gives k =
    // 1 and 500 + 0.25 * 500 = 625. Capping k at size - 2 keeps k + 1 in range, so a beat past the
    // end extends the last interval: beat 3 gives 500 + 2 * 500 = 1500. The list needs at least
    // two entries.
    size_t k = std::min(size_t(beat), beats.size() - 2);
    return beats[k] + (beat - double(k)) * (beats[k + 1] - beats[k]);
  }

 private:
  Dynamic savedSong_;
  double savedBpm_ = 100;
};

TEST_F(DemoWeekTest, TheWeekIsListedForStoryAndFreeplayAndNamesItsSongs) {
  // The freeplay pass comes last, so the week inspected below is the one loaded by that pass.
  for (bool story : {true, false}) {
    PlayState::isStoryMode = story;
    WeekData::reloadWeekFiles(story);
    EXPECT_NE(std::find(WeekData::weeksList.begin(), WeekData::weeksList.end(), "week1"),
              WeekData::weeksList.end())
        << (story ? "story" : "freeplay");
  }
  auto week = runtime::Ref<WeekData>(WeekData::weeksLoaded->get(Dynamic("week1")).as<WeekData>());
  ASSERT_TRUE(week);
  // Completion is stored by file name and the check mark looks it up by name.
  EXPECT_EQ(week->weekName, std::string("week1"));
  EXPECT_EQ(week->fileName, "week1");
  EXPECT_EQ(week->folder, "");
  EXPECT_TRUE(week->startUnlocked);
  EXPECT_EQ(week->weekBefore, std::string(""));
  // Comparing the serialised form checks the names, their order and the count at once.
  EXPECT_EQ(runtime::json::stringify(week->weekCharacters), R"(["dad","bf","gf"])");
  ASSERT_EQ(lengthOf(week->beanDiffs), 2) << "Normal and Hard";
  for (int i = 0; i < 2; ++i) {
    EXPECT_GE(at(week->beanDiffs, i).asInt(), 0);
    EXPECT_LE(at(week->beanDiffs, i).asInt(), 5);
  }

  ASSERT_EQ(lengthOf(week->songs), 3);
  std::set<std::string> folders;
  for (int i = 0; i < 3; ++i) {
    Dynamic entry = at(week->songs, i);
    SCOPED_TRACE(runtime::json::stringify(entry));
    // Four fields per song: name, portrait, an RGB triple and a non-empty string. The length is
    // asserted first because the indices below rely on it.
    ASSERT_EQ(lengthOf(entry), 4);
    std::string folder = Paths::formatToSongPath(at(entry, 0).toString());
    folders.insert(folder);
    // One turns camera bumps off, the other leads to the credits video.
    EXPECT_NE(folder, "tutorial");
    EXPECT_NE(folder, "cinderfall");
    std::string portrait = at(entry, 1).toString();
    EXPECT_TRUE(portrait == "red" || portrait == "green");
    Dynamic colour = at(entry, 2);
    ASSERT_EQ(lengthOf(colour), 3);
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(at(colour, c).isInt());
      EXPECT_GE(at(colour, c).asInt(), 0);
      EXPECT_LE(at(colour, c).asInt(), 255);
    }
    EXPECT_TRUE(at(entry, 3).isString());
    EXPECT_FALSE(at(entry, 3).toString().empty());
  }
  // A set drops duplicates, so two names that format to the same folder would leave fewer than
  // three here.
  EXPECT_EQ(folders.size(), 3u);

  // A new week in the week editor starts from the songs that ship.
  Dynamic templateSongs = field(WeekData::createWeekFile(), "songs");
  ASSERT_EQ(lengthOf(templateSongs), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(at(at(templateSongs, i), 0).toString(), at(at(week->songs, i), 0).toString());
}

TEST_F(DemoWeekTest, ChartsLoadAndEveryNoteLiesOnTheInstrumentalsBeats) {
  auto songs = weekSongs();
  ASSERT_EQ(songs.size(), 3u);
  // Ten sixtieths of a second, about 166.7 ms. This much music must remain after the end of the
  // last note or hold.
  const double safeZone = 10.0 / 60 * 1000;
  int tempoChanges = 0;
  for (const WeekSong& song : songs) {
    SCOPED_TRACE(song.name);
    const SoundEntry& inst = instEntry(song);
    // Also guarantees the two entries that synthTime() needs.
    ASSERT_GE(inst.beats.size(), 16u);
    EXPECT_EQ(inst.beats[0], 0) << "beat 0 starts the instrumental";
    int counts[2] = {0, 0};
    for (int difficulty = 0; difficulty < 2; ++difficulty) {
      SCOPED_TRACE(difficulty ? "Hard" : "Normal");
      Dynamic chart = Song::loadFromJson(song.name + (difficulty ? "-hard" : ""), song.name);
      // Scores land under the names freeplay shows.
      EXPECT_EQ(Paths::formatToSongPath(field(chart, "song").toString()), song.folder);
      EXPECT_EQ(field(chart, "bpm").asFloat(), inst.bpm);
      for (auto [key, value] : {std::pair{"player1", "bf"},
                                {"player2", "dad"},
                                {"gfVersion", "gf"},
                                {"stage", "stage"},
                                {"arrowSkin", "default"}})
        EXPECT_EQ(field(chart, key).toString(), value) << key;
      EXPECT_EQ(field(chart, "keys").asInt(), 4);
      EXPECT_EQ(field(chart, "lanes").asInt(), 2);
      EXPECT_TRUE(field(chart, "needsVoices").asBool());
      EXPECT_TRUE(field(chart, "splashSkin").isNull()) << "hits use the note skin's splashes";
      EXPECT_TRUE(field(chart, "speed").isNumber());

      // Both calls load this chart's tempo into static state, replacing that of the previous
      // chart. The beat conversions below depend on it.
      Conductor::set_bpm(field(chart, "bpm").asFloat());
      Conductor::mapBPMChanges(chart);
      // Counted for one difficulty only, or a song's tempo change would be added twice.
      if (difficulty == 0) tempoChanges += Conductor::bpmChangeMap->get_length();
      // The song clock and the synthesiser agree on every beat.
      for (size_t k = 0; k < inst.beats.size(); ++k)
        ASSERT_NEAR(Conductor::beatToSeconds(double(k)), inst.beats[k], 1.0) << "beat " << k;

      Dynamic sections = field(chart, "notes");
      // Sections carry no start time here, so the start is the running sum of the earlier
      // sections' beats. With four-beat sections at a steady 120 bpm, the second one covers beats
      // 4 to 8, or 2000 to 4000 ms.
      double sectionStartBeat = 0, lastEnd = 0;
      int sides[2] = {0, 0};
      for (int s = 0; s < lengthOf(sections); ++s) {
        Dynamic section = at(sections, s);
        const double beats = Conductor::getSectionBeats(chart, s);
        // Despite its name, beatToSeconds() yields milliseconds, the unit of the note times and of
        // the synthesiser's beats.
        const double from = Conductor::beatToSeconds(sectionStartBeat);
        const double to = Conductor::beatToSeconds(sectionStartBeat + beats);
        sectionStartBeat += beats;
        const bool mustHit = field(section, "mustHitSection").asBool();
        Dynamic notes = field(section, "sectionNotes");
        for (int n = 0; n < lengthOf(notes); ++n) {
          Dynamic note = at(notes, n);
          const double time = at(note, 0).asFloat();
          const int data = at(note, 1).asInt();
          const double sustain = at(note, 2).asFloat();
          SCOPED_TRACE("section " + std::to_string(s) + " note at " + std::to_string(time));
          // The window is moved 1 ms early at both ends, so a time rounded just below a boundary
          // still belongs to the later section. With a boundary at 2000, a note at 1999.6 passes
          // in the section that starts there and fails in the one before.
          EXPECT_GE(time, from - 1);
          EXPECT_LT(time, to - 1) << "listed in a section that does not cover it";
          EXPECT_GE(data, 0);
          EXPECT_LT(data, 8);
          EXPECT_TRUE(at(note, 3).isString() && at(note, 3).toString().empty()) << "a plain note's type";
          // Columns 0 to 3 belong to the side the section favours and 4 to 7 to the other. Data 5
          // with mustHit false gives false == false, which counts for the player (index 0).
          ++sides[(data < 4) == mustHit ? 0 : 1];
          // Checks the end of a hold as well as its start. For a note with no sustain both are the
          // same moment.
          for (double t : {time, time + sustain}) {
            // Snaps to the nearest quarter beat, then asks the synthesiser's list, not the
            // Conductor, when that beat sounds. At 500 ms per beat, a note at 1130 ms is beat
            // 2.26, snaps to 2.25 and is expected at 1125; being 5 ms off, it fails.
            const double beat = std::round(Conductor::getBeat(t) * 4) / 4;
            EXPECT_NEAR(t, synthTime(inst.beats, beat), 1.0) << "off the sixteenth grid";
          }
          EXPECT_GE(sustain, 0);
          // A long hold can outlast notes that start after it, so the latest end is tracked rather
          // than the last note's.
          lastEnd = std::max(lastEnd, time + sustain);
        }
      }
      EXPECT_GT(sides[0], 0) << "the player sings";
      EXPECT_GT(sides[1], 0) << "the opponent sings";
      counts[difficulty] = sides[0] + sides[1];
      EXPECT_LE(lastEnd + safeZone, inst.seconds() * 1000) << "the last note must end inside the music";
    }
    EXPECT_GT(counts[1], counts[0]) << "Hard has more notes than Normal";
  }
  EXPECT_EQ(tempoChanges, 1) << "one song changes its tempo once";
}

TEST_F(DemoWeekTest, EachSongsFilesAreFoundThroughTheGamesLookups) {
  auto songs = weekSongs();
  ASSERT_EQ(songs.size(), 3u);
  int withEvents = 0;
  for (const WeekSong& song : songs) {
    SCOPED_TRACE(song.name);
    auto inst = Paths::inst(song.name);
    auto player = Paths::voices(song.name, std::string("player"));
    auto opponent = Paths::voices(song.name, std::string("opp"));
    ASSERT_TRUE(inst && player && opponent);
    for (const auto& voice : {player, opponent}) {
      // Equal frame counts mean equal durations only together with the equal rate checked next.
      EXPECT_EQ(voice->data->frames(), inst->data->frames()) << "one length";
      EXPECT_EQ(voice->data->sampleRate(), inst->data->sampleRate()) << "one rate";
    }
    EXPECT_GE(inst->get_length(), 50000);
    EXPECT_LE(inst->get_length(), 75000);

    // getSong() takes no song name, so the current song is set before the call.
    PlayState::SONG = Song::loadFromJson(song.name, song.name);
    auto meta = tempra::data::Metadata::getSong();
    ASSERT_TRUE(meta);
    for (const auto* credit : {&meta->composers, &meta->charters, &meta->artists, &meta->coders})
      EXPECT_TRUE(*credit && !(*credit)->empty());

    Dynamic events;
    // An error while loading means "this song has no events" and is not a failure in itself. The
    // count after the loop still requires exactly one song to get past this point.
    try {
      events = field(Song::loadFromJson("events", song.name), "events");
    } catch (const runtime::Error&) {
      continue;
    }
    ++withEvents;
    ASSERT_EQ(lengthOf(events), 1);
    // An entry pairs a time with a list of events, and an event is itself an array of three with
    // its name first.
    Dynamic entry = at(events, 0);
    const double time = at(entry, 0).asFloat();
    EXPECT_GT(time, 0);
    EXPECT_LT(time, inst->get_length());
    ASSERT_EQ(lengthOf(at(entry, 1)), 1);
    Dynamic event = at(at(entry, 1), 0);
    EXPECT_EQ(at(event, 0).toString(), "Hey!");
    EXPECT_EQ(lengthOf(event), 3);
  }
  EXPECT_EQ(withEvents, 1);
}

// RMS in dB of one channel pair from `from` to `to` ms.
double levelDb(const Pcm& pcm, double from, double to) {
  // Ten times the log of the mean square equals twenty times the log of the RMS: a constant 0.1
  // gives 0.01, or -20 dB. The added 1e-12 keeps the logarithm finite, so silence reads as -120
  // dB.
  double e = 0;
  size_t a = size_t(from * pcm.rate / 1000), b = std::min(pcm.frames(), size_t(to * pcm.rate / 1000));
  for (size_t f = a; f < b; ++f)
    for (int c = 0; c < pcm.channels; ++c) e += pcm.at(f, c) * pcm.at(f, c);
  return 10 * std::log10(e / double(std::max<size_t>(1, (b - a) * size_t(pcm.channels))) + 1e-12);
}

TEST_F(DemoWeekTest, EachVoiceSingsItsSidesNotesOnTheBeats) {
  for (const WeekSong& song : weekSongs()) {
    SCOPED_TRACE(song.name);
    Pcm voices[2] = {decode("assets/songs/" + song.folder + "/Voices-player.ogg"),
                     decode("assets/songs/" + song.folder + "/Voices-opp.ogg")};
    Pcm inst = decode("assets/songs/" + song.folder + "/Inst.ogg");
    Dynamic chart = Song::loadFromJson(song.name + "-hard", song.name);
    Conductor::set_bpm(field(chart, "bpm").asFloat());
    Conductor::mapBPMChanges(chart);
    Dynamic sections = field(chart, "notes");
    int checked = 0;
    // Holds each section once however many notes it has, in ascending order.
    std::set<int> bars;
    for (int s = 0; s < lengthOf(sections); ++s) {
      const bool mustHit = field(at(sections, s), "mustHitSection").asBool();
      Dynamic notes = field(at(sections, s), "sectionNotes");
      for (int n = 0; n < lengthOf(notes); ++n) {
        const double time = at(at(notes, n), 0).asFloat();
        const int side = (at(at(notes, n), 1).asInt() < 4) == mustHit ? 0 : 1;
        // Measures 60 ms of both voices, beginning 15 ms after the note, so the very onset is left
        // out. With the singer at -18 dB, the other voice passes at -60 and fails at -25.
        double own = levelDb(voices[side], time + 15, time + 75);
        double other = levelDb(voices[1 - side], time + 15, time + 75);
        EXPECT_GT(own, -40) << (side ? "opponent" : "player") << " silent at " << time;
        EXPECT_GT(own, other + 10) << "both voices sing at " << time;
        ++checked;
        bars.insert(s);
      }
    }
    EXPECT_GT(checked, 50);
    // The bars that hold notes start with a kick of the instrumental.
    std::vector<double> downbeats;
    // Takes section s to start at beat 4 * s, so section 3 starts at beat 12. This holds only
    // while every section is four beats long.
    for (int bar : bars) downbeats.push_back(Conductor::beatToSeconds(bar * 4.0));
    const double offset = hitOffset(mono(inst), inst.rate, downbeats);
    EXPECT_GE(offset, -2);
    EXPECT_LE(offset, 8);
  }
}

// A minute of the demo song on the real device (the null backend where
// there is no sound hardware), checked as the gameplay checks it. All three
// tracks are read at one instant, so a test thread that is put to sleep
// between two reads does not count as drift.
TEST_F(DemoWeekTest, DemoSongVocalsKeepTimeWithTheInstrumentalForAMinute) {
  // The final 0 keeps a value that is already in the environment; "null" is set only when there is
  // none. It comes before the device is requested, so the choice is in place by then.
  setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
  auto& device = platform::audio::AudioDevice::instance();
  device.update();
  if (!device.available()) GTEST_SKIP() << "no audio device at all";
  auto songs = weekSongs();
  ASSERT_FALSE(songs.empty());
  const std::string demo = songs.front().name;

  auto savedSound = flixel::FlxG::sound;
  // A fresh sound front end serves this test, which updates it by hand in the loop. The previous
  // one is put back at the end.
  flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
  auto inst = runtime::make<flixel::sound::FlxSound>();
  inst->loadEmbedded(Dynamic(Paths::inst(demo)));
  auto vocals = runtime::make<tempra::backend::VocalGroup>();
  auto player = runtime::make<flixel::sound::FlxSound>();
  player->loadEmbedded(Dynamic(Paths::voices(demo, std::string("player"))));
  vocals->addPlayerVocals(player.get());
  auto opponent = runtime::make<flixel::sound::FlxSound>();
  opponent->loadEmbedded(Dynamic(Paths::voices(demo, std::string("opp"))));
  vocals->addOpponentVocals(opponent.get());
  // The loop below runs for 60 seconds, so a shorter instrumental would end before it does.
  ASSERT_GE(inst->get_length(), 60000);

  inst->play();
  vocals->play();
  int resyncs = 0;
  double worst = 0;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    auto now = std::chrono::steady_clock::now();
    // Passes on the time really spent since the last pass, which can exceed the 8 ms asked of the
    // sleep.
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    flixel::sound::FlxSound::dispatchDeviceEvents();
    inst->update(elapsed);
    flixel::FlxG::sound->update(elapsed);
    const int64_t instant = platform::system::Clock::nanos();
    const double time = inst->timeAt(instant);
    // Takes the worse of the two voices. With the instrumental at 30000, the player at 30012 and
    // the opponent at 29975, the result is 25, which counts as a resync.
    const double apart =
        std::max(std::fabs(player->timeAt(instant) - time), std::fabs(opponent->timeAt(instant) - time));
    worst = std::max(worst, apart);
    if (apart > 20) {
      // What the gameplay would do.
      ++resyncs;
      vocals->pause();
      vocals->set_time(time);
      vocals->play(false, time);
    }
  }
  EXPECT_EQ(resyncs, 0);
  EXPECT_LE(worst, 20);
  // Allows up to two seconds of lag behind the wall clock, yet still catches an instrumental that
  // stalled. Without this, three stopped tracks would agree perfectly.
  EXPECT_GT(inst->get_time(), 58000) << "the instrumental played";
  EXPECT_TRUE(inst->get_playing());

  vocals->destroy();
  inst->destroy();
  flixel::FlxG::sound->destroy(true);
  flixel::FlxG::sound = savedSound;
}

}  // namespace
