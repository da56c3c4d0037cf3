// How far from its note a press is judged, on the game program itself under
// an X display: every note of the demo song pressed through XTest at its
// time, with the game running its own loop. Each tap hit gives two figures
// for the same press: the position it was judged at (the instrumental's
// position when the key went down, from the event's stamp) and the
// instrumental's time as the handler ran, which is what judging at dispatch
// would have used. Both come from the probe script's trace of the hit.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/debug/bench/press_judge_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/GameSession.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

struct Errors {
  std::vector<double> ms;

  double mean() const {
    double sum = 0;
    for (double e : ms) sum += e;
    return ms.empty() ? 0 : sum / double(ms.size());
  }
  double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

struct Judged {
  Errors stamped, dispatched;
};

// "PROBE hit <note time> <sustain> <judged position> <music time>" of every
// tap note hit; sustain pieces are held, not pressed.
Judged judgedPresses(const std::vector<e2e::Line>& lines) {
  Judged out;
  for (const e2e::Line& line : lines) {
    const size_t at = line.text.find("PROBE hit ");
    if (at == std::string::npos) continue;
    double note = 0, judged = 0, music = 0;
    char sustain[8] = {};
    if (std::sscanf(line.text.c_str() + at, "PROBE hit %lf %7s %lf %lf", &note, sustain, &judged, &music) != 4)
      continue;
    if (std::string(sustain) == "true") continue;
    out.stamped.ms.push_back(std::abs(judged - note));
    out.dispatched.ms.push_back(std::abs(music - note));
  }
  return out;
}

void BM_PressJudgedAtStampAgainstDispatch(benchmark::State& state) {
  const std::vector<e2e::ChartNote> notes = e2e::playerNotes(e2e::kDemoChart);
  for (auto _ : state) {
    if (notes.empty()) {
      state.SkipWithError(("no player notes in " + e2e::kDemoChart.string()).c_str());
      break;
    }
    e2e::GameSession game;
    std::optional<std::string> why;
    try {
      why = game.open();
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (why) {
      game.close({}, false);
      state.SkipWithError(why->c_str());
      break;
    }
    std::string failed;
    if (!game.writeSave(false) || !game.startGame()) failed = "the game did not start";
    if (failed.empty()) failed = game.bootIntoTheSong().value_or("");
    if (failed.empty()) {
      game.pressAtTheChartsTimes(notes);
      if (!game.waitFor("PROBE end ", 60, *game.startLine())) failed = "the song did not end";
    }
    game.stopGame();
    const Judged judged = judgedPresses(game.lines());
    // What the game wrote is kept only for a run that went wrong.
    const e2e::fs::path log = e2e::kBuild / "press-judge-bench.log";
    game.close(failed.empty() ? e2e::fs::path() : log, false);
    if (!failed.empty()) {
      state.SkipWithError((failed + "; the game's output is in " + log.string()).c_str());
      break;
    }
    if (judged.stamped.ms.empty()) {
      state.SkipWithError("no press was judged (is the window focused?)");
      break;
    }
    state.counters["presses"] = double(judged.stamped.ms.size());
    state.counters["stamped_mean_ms"] = judged.stamped.mean();
    state.counters["stamped_max_ms"] = judged.stamped.max();
    state.counters["dispatch_mean_ms"] = judged.dispatched.mean();
    state.counters["dispatch_max_ms"] = judged.dispatched.max();
    state.counters["mean_ratio"] = judged.stamped.mean() / std::max(judged.dispatched.mean(), 1e-9);
    state.counters["max_ratio"] = judged.stamped.max() / std::max(judged.dispatched.max(), 1e-9);
  }
}
BENCHMARK(BM_PressJudgedAtStampAgainstDispatch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#else

void BM_PressJudgedAtStampAgainstDispatch(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without XTest (libxtst-dev)");
}
BENCHMARK(BM_PressJudgedAtStampAgainstDispatch);

#endif

}  // namespace
