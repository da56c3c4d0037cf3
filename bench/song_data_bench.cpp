// Song data against what it stands on, in the same run: loading a 20,000-note
// chart (find, cut, parse, convert) against a plain parse of the same text;
// the step at a time with a 500-change tempo map against an empty map; and
// the save writes a score costs (one per score set, none per read of a
// stored entry).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/Song.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using tempra::data::Conductor;

// A content root holding one chart of 250 sections of 80 notes each, every
// section one bar at 150 BPM, and a save folder of its own.
struct Root {
  // Writes the chart to disk for the loader and keeps the same text in memory for the plain parse.
  // It also changes process-wide state: the content root and the trace function.
  Root() {
    path = benchsupport::scratchFolder("song-data-bench");
    fs::create_directories(path + "/content/songs/big");
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    // Traces are swallowed so that printing does not enter the load time.
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    std::string sections;
    for (int s = 0; s < 250; ++s) {
      std::string notes;
      for (int n = 0; n < 80; ++n) {
        // A beat at 150 BPM is 400 ms, so a four-beat section lasts 1600 ms and 80 notes fit 20 ms
        // apart. The last note of section 0 is at 1580, just before section 1 starts at 1600, so
        // times rise through the whole chart.
        double t = s * 1600.0 + n * 20.0;
        // The second value cycles through 0 to 7, and every fifth note has 100 as its third value
        // while the others have 0.
        notes += (n ? ", [" : "[") + std::to_string(t) + ", " + std::to_string(n % 8) + ", " +
                 std::to_string(n % 5 ? 0 : 100) + ", \"\"]";
      }
      sections += std::string(s ? ", " : "") + "{\"sectionBeats\": 4, \"mustHitSection\": " +
                  (s % 2 ? "true" : "false") + ", \"sectionNotes\": [" + notes + "]}";
    }
    chart = "{\"song\": {\"song\": \"Big\", \"bpm\": 150, \"speed\": 2, \"needsVoices\": true, \"notes\": [" +
            sections + "], \"events\": []}}";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(path + "/content/songs/big/big.json") << chart;
  }
  std::string path;
  std::string chart;
};

// Builds the folder and the chart on first use. Benchmarks that need either must call this before
// they touch song data or the save.
Root& root() {
  static Root r;
  return r;
}

void BM_ChartLoadAgainstPlainParse(benchmark::State& state) {
  Root& r = root();
  Clock::duration load{}, parse{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    // This side includes finding and reading the file, while the parse below starts from text
    // already in memory.
    benchmark::DoNotOptimize(tempra::data::Song::loadFromJson("big", std::string("big")));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(runtime::json::parse(r.chart));
    parse += Clock::now() - t1;
    load += t1 - t0;
  }
  double n = double(state.iterations());
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(load).count() / n;
  state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parse).count() / n;
  state.counters["ratio"] = state.counters["load_ms"] / state.counters["parse_ms"];
}
BENCHMARK(BM_ChartLoadAgainstPlainParse)->Unit(benchmark::kMillisecond);

// A chart of 501 sections whose every section after the first changes tempo.
Dynamic tempoChart(int changes) {
  auto sections = runtime::makeArray();
  // The bound is inclusive: 500 changes make 501 sections, and 0 makes a single section without a
  // change.
  for (int i = 0; i <= changes; ++i) {
    auto section = runtime::makeAnon({{runtime::Symbol("sectionBeats"), Dynamic(4)},
                                      {runtime::Symbol("sectionNotes"), Dynamic(runtime::makeArray())}});
    if (i > 0) {
      section->set(runtime::Symbol("changeBPM"), Dynamic(true));
      // Tempos run 110, 120 and so on to 160, then 100 again. Neighbouring sections always differ,
      // the first pair included (100 to 110), so each change is a real one.
      section->set(runtime::Symbol("bpm"), Dynamic(100 + i % 7 * 10));
    }
    sections->push(Dynamic(section));
  }
  return Dynamic(runtime::makeAnon({{runtime::Symbol("bpm"), Dynamic(100)},
                                    {runtime::Symbol("notes"), Dynamic(sections)}}));
}

void BM_StepWithFiveHundredChangesAgainstNone(benchmark::State& state) {
  // Matches the starting tempo of both charts.
  Conductor::set_bpm(100);
  Dynamic mapped = tempoChart(500), plain = tempoChart(0);
  Clock::duration withMap{}, without{};
  double t = 0;
  for (auto _ : state) {
    // Moves the song time by 997 ms per iteration and wraps past 1,000,000. The last of the 500
    // changes falls near 947,000 ms, so a long run samples the map from its start to beyond its
    // end.
    t = t > 1.0e6 ? 0 : t + 997;
    // The map is shared static state, so each iteration installs the one it needs. Both installs
    // stay outside the timed spans.
    Conductor::mapBPMChanges(mapped);
    auto t0 = Clock::now();
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(Conductor::getStep(t + i));
    auto t1 = Clock::now();
    Conductor::mapBPMChanges(plain);
    auto t2 = Clock::now();
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(Conductor::getStep(t + i));
    without += Clock::now() - t2;
    withMap += t1 - t0;
  }
  // Each iteration makes 100 lookups per map, so this turns the totals into nanoseconds per
  // lookup.
  double n = double(state.iterations()) * 100;
  state.counters["map_ns"] = std::chrono::duration<double, std::nano>(withMap).count() / n;
  state.counters["empty_ns"] = std::chrono::duration<double, std::nano>(without).count() / n;
  state.counters["ratio"] = state.counters["map_ns"] / state.counters["empty_ns"];
}
BENCHMARK(BM_StepWithFiveHundredChangesAgainstNone);

void BM_SaveWritesPerScoreSetAndPerStoredRead(benchmark::State& state) {
  using flixel::util::_FlxSave::FlxSharedObject;
  using tempra::data::Highscore;
  Root& r = root();
  // The names and the data folder are set before the bind below, so that the save goes to the
  // scratch folder and not among the user's own files.
  FlxSharedObject::applicationCompany = "BenchTeam";
  FlxSharedObject::applicationFile = "song-data-bench";
  setenv("XDG_DATA_HOME", (r.path + "/save").c_str(), 1);
  flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind("tempra", Dynamic("BenchTeam/song-data-bench"));
  // Gives the read in the loop an entry to find. Its write comes before the first reading of the
  // counter and is not counted.
  Highscore::setScore("stored-normal", 10);
  uint64_t sets = 0, setWrites = 0, reads = 0, readWrites = 0;
  int32_t score = 0;
  for (auto _ : state) {
    uint64_t before = FlxSharedObject::writes();
    // The score rises by one each time, so no set repeats the value before it.
    Highscore::setScore("bench-song-normal", ++score);
    setWrites += FlxSharedObject::writes() - before, ++sets;
    before = FlxSharedObject::writes();
    // The counter is read again just before this call, so a write here is charged to the read and
    // not to the set.
    benchmark::DoNotOptimize(Highscore::getScore("stored", 1));
    readWrites += FlxSharedObject::writes() - before, ++reads;
  }
  state.counters["writes_per_set"] = double(setWrites) / double(sets);
  state.counters["writes_per_stored_read"] = double(readWrites) / double(reads);
}
BENCHMARK(BM_SaveWritesPerScoreSetAndPerStoredRead);

}  // namespace
