// The chart editor on the bundled content: a redraw (`updateGrid`) of a
// section holding 1,000 notes and 100 events against building as many
// plain sprites (ratio); skin files read per redraw (none after the first,
// one again once the skin file's time changes) and graphics made per
// redraw (count: the labels' texts, the notes and bars share theirs); heap
// allocations of an idle frame (count). Needs the build folder (which holds
// "assets/") as the working folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "tempra/ContentFiles.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "support/EditorScreen.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::editors::ChartingState;

// One 4-beat section at 150 BPM (1,600 ms) with 1,000 notes over its eight
// lanes, every tenth of a type and every fifth held, and 100 events.
std::string bigChart() {
  std::string notes, events;
  for (int i = 0; i < 1000; ++i) {
    notes += (i ? "," : "") + std::string("[") + std::to_string(i * 1.6) + "," + std::to_string(i % 8) + "," +
             (i % 5 == 0 ? "200" : "0") + (i % 10 == 0 ? ",\"Hurt Note\"" : "") + "]";
  }
  for (int i = 0; i < 100; ++i)
    events += (i ? "," : "") + std::string("[") + std::to_string(i * 16) + ",[[\"Hey!\",\"BF\",\"\"]]]";
  return R"({"song": "Bench", "bpm": 150, "keys": 4, "lanes": 2, "arrowSkin": "QUANTdefault", "notes": [)"
         R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)" +
         notes + "]}], \"events\": [" + events + "]}";
}

struct Screen : EditorScreen {
  ChartingState* start() {
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    tempra::states::PlayState::SONG = runtime::json::parse(bigChart());
    open(flixel::FlxGame::InitialState::of<ChartingState>());
    return at<ChartingState>();
  }
};

Screen& screen() {
  static Screen s;
  return s;
}

ChartingState* editor() {
  static ChartingState* e = screen().start();
  return e;
}

size_t cachedGraphics() { return FlxG::bitmap && FlxG::bitmap->_cache ? FlxG::bitmap->_cache->size() : 0; }

void BM_RedrawAgainstPlainSprites(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    state.SkipWithError("no editor (run from the build folder)");
    return;
  }
  Clock::duration redraws{}, sprites{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    e->updateGrid();
    auto t1 = Clock::now();
    std::vector<runtime::Ref<flixel::FlxSprite>> plain;
    plain.reserve(1100);
    for (int i = 0; i < 1100; ++i) {
      auto sprite = runtime::make<flixel::FlxSprite>(i, i);
      sprite->makeGraphic(40, 40);
      plain.push_back(sprite);
    }
    sprites += Clock::now() - t1;
    redraws += t1 - t0;
  }
  const double n = double(state.iterations());
  state.counters["redraw_ms"] = std::chrono::duration<double, std::milli>(redraws).count() / n;
  state.counters["sprites_ms"] = std::chrono::duration<double, std::milli>(sprites).count() / n;
  state.counters["ratio"] = state.counters["redraw_ms"] / state.counters["sprites_ms"];
}
BENCHMARK(BM_RedrawAgainstPlainSprites)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SkinReadsAndGraphicsPerRedraw(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    state.SkipWithError("no editor (run from the build folder)");
    return;
  }
  for (auto _ : state) {
    e->updateGrid();
    const int64_t reads = ChartingState::skinReads;
    const size_t graphics = cachedGraphics();
    for (int i = 0; i < 10; ++i) e->updateGrid();
    state.counters["skin_reads_per_redraw"] = double(ChartingState::skinReads - reads) / 10;
    state.counters["graphics_left_cached_per_redraw"] = (double(cachedGraphics()) - double(graphics)) / 10;
    // A skin file changed on disk is read again, once.
    // The chart names a skin file of its own, so that the editor reads one.
    const std::string skin = tempra::ContentFiles::real("assets/shared/noteskins/QUANTdefault.json");
    std::error_code code;
    const auto was = std::filesystem::last_write_time(skin, code);
    if (!code) std::filesystem::last_write_time(skin, was + std::chrono::seconds(1), code);
    const int64_t beforeTouch = ChartingState::skinReads;
    for (int i = 0; i < 3; ++i) e->updateGrid();
    if (!code) std::filesystem::last_write_time(skin, was, code);
    state.counters["skin_reads_in_all"] = double(ChartingState::skinReads);
    state.counters["skin_reads_after_a_change"] = code ? -1 : double(ChartingState::skinReads - beforeTouch);
  }
}
BENCHMARK(BM_SkinReadsAndGraphicsPerRedraw)->Iterations(1);

void BM_AllocationsOfAnIdleFrame(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    state.SkipWithError("no editor (run from the build folder)");
    return;
  }
  screen().frames(5);
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    screen().frames(1);
    counted = allocations.load() - before;
  }
  state.counters["allocations_per_idle_frame"] = double(counted);
}
BENCHMARK(BM_AllocationsOfAnIdleFrame)->Iterations(10);

}  // namespace
