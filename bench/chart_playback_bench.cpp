// The chart editor playing the demo song's instrumental under a section of
// 1,000 notes: a frame (its note and friend passes over those notes)
// against a plain loop doing the same per-note work over the same sprites
// (ratio); heap allocations of a playing frame (count: the info text's
// only); samples the waveform reads per sample frame of the section (count,
// 1) and decodes of the streamed instrumental per section change (count, 0
// after the first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "platform/audio/SoundData.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/ChartEditorScreen.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::editors::ChartingState;

// Two 4-beat sections at 120 BPM (2,000 ms each), the first with 1,000
// notes over its eight lanes, on the demo song's tracks.
std::string bigChart() {
  std::string notes;
  for (int i = 0; i < 1000; ++i)
    notes +=
        (i ? "," : "") + std::string("[") + std::to_string(i * 2.0) + "," + std::to_string(i % 8) + ",0]";
  return R"({"song": "spark-step", "bpm": 120, "keys": 4, "lanes": 2, "needsVoices": true, "notes": [)"
         R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)" +
         notes + R"(]}, {"sectionBeats": 4, "mustHitSection": true, "sectionNotes": []}], "events": []})";
}

ChartEditorScreen& screen() {
  static ChartEditorScreen s;
  return s;
}

ChartingState* editor() {
  static ChartingState* e = screen().start(bigChart());
  return e;
}

flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

// Playing from `ms`, in section 0.
bool playFrom(ChartingState* e, double ms) {
  if (!music()) return false;
  if (ChartingState::curSec != 0) e->changeSection(0);
  if (!music()->get_playing()) music()->play();
  music()->set_time(ms);
  return true;
}

void BM_PlayingFrameAgainstAPlainLoop(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e || !playFrom(e, 1000)) {
    benchsupport::fail(state, "no editor or no music over the built content");
    return;
  }
  Clock::duration frames{}, plain{};
  double sink = 0;
  for (auto _ : state) {
    playFrom(e, 1000);
    auto t0 = Clock::now();
    e->update(1 / 60.0);
    auto t1 = Clock::now();
    // What the passes do per note, without the editor around them.
    for (const auto& member : e->curRenderedNotes->members) {
      auto* note = dynamic_cast<tempra::objects::Note*>(member.get());
      if (!note || !note->alive) continue;
      note->set_alpha(tempra::data::Conductor::songPosition >= note->strumTime ? 0.4 : 1);
      sink += double(note->noteData % 4);
    }
    plain += Clock::now() - t1;
    frames += t1 - t0;
  }
  benchmark::DoNotOptimize(sink);
  const double n = double(state.iterations());
  state.counters["notes"] = double(e->curRenderedNotes->members.size());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(frames).count() / n;
  state.counters["plain_loop_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
  state.counters["ratio"] = state.counters["frame_ms"] / state.counters["plain_loop_ms"];
}
BENCHMARK(BM_PlayingFrameAgainstAPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_AllocationsOfAPlayingFrame(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e || !playFrom(e, 1000)) {
    benchsupport::fail(state, "no editor or no music over the built content");
    return;
  }
  screen().frames(3);
  long counted = 0;
  for (auto _ : state) {
    playFrom(e, 1000);
    screen().frames(1);
    const long before = allocations.load();
    screen().frames(1);
    counted = allocations.load() - before;
  }
  state.counters["allocations_per_playing_frame"] = double(counted);
}
BENCHMARK(BM_AllocationsOfAPlayingFrame)->Iterations(10);

void BM_WaveformReadsAndDecodes(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e || !music() || !music()->data()) {
    benchsupport::fail(state, "no editor or no music over the built content");
    return;
  }
  music()->pause();
  if (!FlxG::save->data) FlxG::save->data = runtime::makeAnon();
  FlxG::save->data->set(runtime::Symbol("chart_waveformInst"), Dynamic(true));
  FlxG::save->data->set(runtime::Symbol("chart_waveformVoices"), Dynamic(false));
  for (auto _ : state) {
    const int64_t decodes = ChartingState::waveformDecodes;
    e->changeSection(1);
    const int64_t first = ChartingState::waveformDecodes - decodes;
    const int64_t read = ChartingState::waveformFramesRead;
    for (int i = 0; i < 10; ++i) e->changeSection(i % 2);
    const double sectionFrames = 2.0 * music()->data()->sampleRate();
    state.counters["streamed"] = music()->data()->streamed() ? 1 : 0;
    state.counters["decodes_at_the_first_waveform"] = double(first);
    state.counters["decodes_per_section_change_after"] =
        double(ChartingState::waveformDecodes - decodes - first) / 10;
    state.counters["frames_read_per_section_frame"] =
        double(ChartingState::waveformFramesRead - read) / 10 / sectionFrames;
  }
}
BENCHMARK(BM_WaveformReadsAndDecodes)->Iterations(1);

}  // namespace
