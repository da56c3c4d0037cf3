// The gameplay state: generating a 10,000-note chart (30 % of them holds of
// three steps) against constructing the same notes directly (ratio; notes
// made = heads + pieces); calling a hook on 20 scripts against a direct loop
// calling each (ratio; and against the same loop calling through the hosts'
// common type), and heap allocations per call once warm, nested calls
// included (none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/audio/OggEncoder.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::states::PlayState;

constexpr int kNotes = 10000;
constexpr double kSpacing = 50;

// A content root with an instrumental as long as the chart, the default
// skin and a note atlas of its names.
struct Content {
  Content() {
    path = benchsupport::scratchFolder("playstate-bench");
    fs::create_directories(path + "/assets/shared/images");
    fs::create_directories(path + "/assets/shared/noteskins");
    fs::create_directories(path + "/assets/songs/bench");
    std::ofstream(path + "/assets/shared/noteskins/default.json") << "{}";
    platform::image::Image image{64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699)};
    platform::image::PngCodec::save(image, path + "/assets/shared/images/NOTE_assets.png");
    std::ofstream(path + "/assets/shared/images/NOTE_assets.xml") << "<TextureAtlas></TextureAtlas>";
    const int rate = 8000;
    std::vector<float> pcm(size_t((kNotes * kSpacing / 1000 + 10) * rate), 0.0f);
    std::vector<uint8_t> ogg = platform::audio::OggEncoder::encode(pcm, 1, rate, {}, 0.1f);
    std::ofstream(path + "/assets/songs/bench/Inst.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});

    std::string notes;
    for (int i = 0; i < kNotes; ++i) {
      if (i) notes += ",";
      const bool hold = i % 10 < 3;
      notes += "[" + std::to_string(i * kSpacing) + "," + std::to_string(i % 4) + "," + (hold ? "300" : "0") + "]";
    }
    chart = "{\"song\": \"bench\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"keys\": 4, \"notes\": "
            "[{\"mustHitSection\": true, \"sectionNotes\": [" + notes + "]}]}";
    Conductor::set_bpm(120);
  }
  std::string path, chart;
};

Content& content() {
  static Content c;
  return c;
}

void BM_GeneratingASongAgainstConstructingItsNotes(benchmark::State& state) {
  Content& c = content();
  Clock::duration generating{}, direct{};
  size_t made = 0;
  for (auto _ : state) {
    PlayState::SONG = runtime::json::parse(c.chart);
    auto song = runtime::make<PlayState>();
    PlayState::instance = song;
    song->initNoteSkinning();
    auto t0 = Clock::now();
    song->generateSong();
    auto t1 = Clock::now();
    made = song->unspawnNotes->items.size();
    // The same heads and pieces, made one after another.
    std::vector<Ref<Note>> notes;
    notes.reserve(made);
    for (int i = 0; i < kNotes; ++i) {
      Ref<Note> head = runtime::make<Note>(i * kSpacing, i % 4, nullptr, false, false, 0);
      notes.push_back(head);
      if (i % 10 >= 3) continue;
      for (int j = 0; j <= 2; ++j)
        notes.push_back(runtime::make<Note>(i * kSpacing + Conductor::stepCrotchet * (j + 1), i % 4,
                                            notes.back().get(), true, false, 0));
    }
    direct += Clock::now() - t1;
    generating += t1 - t0;
    song->destroy();
  }
  const double n = double(state.iterations());
  state.counters["notes_made"] = double(made);
  state.counters["generate_ms"] = std::chrono::duration<double, std::milli>(generating).count() / n;
  state.counters["direct_ms"] = std::chrono::duration<double, std::milli>(direct).count() / n;
  state.counters["ratio"] = state.counters["generate_ms"] / state.counters["direct_ms"];
  PlayState::instance = nullptr;
}
BENCHMARK(BM_GeneratingASongAgainstConstructingItsNotes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Answers every call with nothing and, when asked, calls the state's own
// walk once from inside its hook.
class Host : public tempra::data::scripts::TempraScript {
 public:
  void construct(int index) { scriptName = "host" + std::to_string(index); }
  Dynamic call(const std::string& func, runtime::Array* args) override {
    ++calls;
    if (nest && !inside) {
      inside = true;
      nest->callOnScripts(func, args);
      inside = false;
    }
    return tempra::data::scripts::Globals::Function_Continue;
  }
  PlayState* nest = nullptr;
  bool inside = false;
  long calls = 0;
};

void BM_CallOnScriptsAgainstADirectLoop(benchmark::State& state) {
  auto song = runtime::make<PlayState>();
  std::vector<Ref<Host>> hosts;
  for (int i = 0; i < 20; ++i) {
    hosts.push_back(runtime::make<Host>(i));
    song->funkyScripts->items.emplace_back(hosts.back());
  }
  const std::string hook = "onUpdate";
  auto args = runtime::makeArray({Dynamic(0.016)});
  // The same calls through the hosts' common type, as the walk makes them:
  // the direct loop above sees the benchmark's own host class and inlines
  // its call, which no walk over the game's hosts can.
  std::vector<tempra::data::scripts::TempraScript*> common;
  for (const auto& h : hosts) common.push_back(h.get());
  Clock::duration walk{}, loop{}, virtualLoop{};
  const int rounds = 1000;
  long walkAllocs = 0, nestedAllocs = 0;
  for (auto _ : state) {
    song->callOnScripts(hook, args.get());  // warm
    const long before = allocations.load();
    auto t0 = Clock::now();
    for (int r = 0; r < rounds; ++r) benchmark::DoNotOptimize(song->callOnScripts(hook, args.get()));
    auto t1 = Clock::now();
    walkAllocs += allocations.load() - before;
    walk += t1 - t0;
    for (int r = 0; r < rounds; ++r)
      for (const auto& h : hosts) benchmark::DoNotOptimize(h->call(hook, args.get()));
    auto t2 = Clock::now();
    loop += t2 - t1;
    for (int r = 0; r < rounds; ++r)
      for (tempra::data::scripts::TempraScript* h : common) {
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(h->call(hook, args.get()));
      }
    virtualLoop += Clock::now() - t2;
    hosts[3]->nest = song.get();
    song->callOnScripts(hook, args.get());  // warm the nested walk's list
    const long nestedBefore = allocations.load();
    for (int r = 0; r < rounds; ++r) song->callOnScripts(hook, args.get());
    nestedAllocs += allocations.load() - nestedBefore;
    hosts[3]->nest = nullptr;
  }
  const double calls = double(state.iterations()) * rounds;
  state.counters["walk_us"] = std::chrono::duration<double, std::micro>(walk).count() / calls;
  state.counters["loop_us"] = std::chrono::duration<double, std::micro>(loop).count() / calls;
  state.counters["ratio"] = state.counters["walk_us"] / state.counters["loop_us"];
  state.counters["virtual_loop_us"] = std::chrono::duration<double, std::micro>(virtualLoop).count() / calls;
  state.counters["ratio_to_virtual_loop"] = state.counters["walk_us"] / state.counters["virtual_loop_us"];
  state.counters["allocs_per_call"] = double(walkAllocs) / calls;
  state.counters["allocs_per_nested_call"] = double(nestedAllocs) / calls;
}
BENCHMARK(BM_CallOnScriptsAgainstADirectLoop)->Iterations(5);

}  // namespace
