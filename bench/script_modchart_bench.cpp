// A mod's modchart written in HScript: every frame its host's "onUpdatePost"
// sets the x and y of 200 notes on screen from a sine of the song position,
// against the same placement written in C++ (ratio), with the heap
// allocations of a warm scripted frame (none wanted). Each frame is a call
// from the game with its time budget, as in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/TempraIris.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using tempra::data::Conductor;

constexpr int kNotes = 200;
constexpr int kFrames = 100;

const char* const kModchart = R"(
function onUpdatePost(elapsed) {
  var beat = Conductor.songPosition / 1000;
  for (i in 0...notes.length) {
    var note = notes[i];
    note.x = 400 + Math.sin(beat + i * 0.25) * 60;
    note.y = 300 + Math.cos(beat + i * 0.25) * 40;
  }
}
)";

void place(std::vector<runtime::Ref<flixel::FlxSprite>>& notes) {
  const double beat = Conductor::songPosition / 1000;
  for (size_t i = 0; i < notes.size(); ++i) {
    notes[i]->x = 400 + std::sin(beat + static_cast<double>(i) * 0.25) * 60;
    notes[i]->y = 300 + std::cos(beat + static_cast<double>(i) * 0.25) * 40;
  }
}

void BM_ScriptedModchartAgainstNative(benchmark::State& state) {
  runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
  runtime::ScriptBudget::limitSeconds = 1e9;
  std::vector<runtime::Ref<flixel::FlxSprite>> notes;
  auto list = runtime::makeArray();
  for (int i = 0; i < kNotes; ++i) {
    notes.push_back(runtime::make<flixel::FlxSprite>(0.0, 0.0));
    list->push(Dynamic(notes.back()));
  }
  auto host = tempra::data::scripts::TempraIris::fromString(kModchart, "modchart");
  host->set("notes", Dynamic(list));
  auto args = runtime::makeArray({Dynamic(1.0 / 60)});
  host->call("onUpdatePost", args.get());  // warm
  Clock::duration scripted{}, native{};
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    auto t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      Conductor::songPosition += 16;
      host->call("onUpdatePost", args.get());
    }
    auto t1 = Clock::now();
    counted += allocations.load() - before;
    const double scriptX = notes[7]->x;
    Conductor::songPosition -= 16 * kFrames;
    auto t2 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      Conductor::songPosition += 16;
      place(notes);
      benchmark::DoNotOptimize(notes[0]->x);
    }
    native += Clock::now() - t2;
    scripted += t1 - t0;
    if (std::abs(notes[7]->x - scriptX) > 1e-9) {
      state.SkipWithError("the script placed the notes elsewhere");
      break;
    }
  }
  host->stop();
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["script_us"] = std::chrono::duration<double, std::micro>(scripted).count() / frames;
  state.counters["native_us"] = std::chrono::duration<double, std::micro>(native).count() / frames;
  state.counters["ratio"] = state.counters["script_us"] / state.counters["native_us"];
  state.counters["allocs/frame"] = static_cast<double>(counted) / frames;
}
BENCHMARK(BM_ScriptedModchartAgainstNative)->Unit(benchmark::kMillisecond);

}  // namespace
